/*
 * Builds the calendar page from a layout: a title, twelve month names with their grids, a frame
 * holding the picture, and a second picture that starts hidden. The constructor creates the
 * elements first, then remembers the frame's colour, forces the label widths and gives each grid
 * its month, all of which need finished elements. From then on the page paints only its own
 * background and turns context menu events into one signal. The layout is held by reference and
 * must outlive the page.
 */
#include "Page.h"

#include "ElementStyle.h"
#include "PageAccessibility.h"
#include "PageLabel.h"
#include "PagePanel.h"
#include "PictureBox.h"
#include "monthgrid/ActiveGridRepaint.h"
#include "monthgrid/Ccalendr.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace {

const std::array<QString, 12> monthNames{
    QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
    QStringLiteral("Aprile"), QStringLiteral("Maggio"), QStringLiteral("Giugno"),
    QStringLiteral("Luglio"), QStringLiteral("Agosto"), QStringLiteral("Settembre"),
    QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};

// Both layouts set their columns 120 apart, which leaves 5 between grids; portrait rows, 104 apart
// with the name 16 above its grid, leave 8 below it.
constexpr QSize gridSize(115, 80);

template <typename Element>
Element *named(Element *element, const QString &name)
{
    element->setObjectName(name);
    return element;
}

QString numbered(const char *kind, int number)
{
    return QLatin1String(kind) + QString::number(number);
}

} // namespace

Page::Page(const PageLayout &layout, QWidget *parent) : QWidget(parent), m_layout(layout)
{
    // Comes before any element exists, because setting a caption can already raise an
    // accessibility event.
    PageAccessibility::ensureInstalled();
    createElements();
    construct();
}

// Elements are created in the order that decides what lies over what: later siblings
// lie over earlier ones, and every grid over the labels of its panel.
void Page::createElements()
{
    ElementStyle::useStandardDesktopColours(*this);
    ElementStyle::setColour(*this, m_layout.windowColour);
    ElementStyle::setFont(*this, m_layout.windowFont);

    // Runs at one of two points below, since the moment of creation fixes the stacking: in the
    // window under the page panel, or in the panel over the labels and under the grids.
    const auto createImage2 = [this](QWidget *parent) {
        m_image2 = named(new PictureBox(parent), QStringLiteral("Image2"));
        m_image2->setGeometry(m_layout.image2);
        m_image2->hide();
    };
    if (m_layout.image2Parent == PageLayout::Image2Parent::Window)
        createImage2(this);

    m_panel1 = named(new PagePanel(this), QStringLiteral("Panel1"));
    m_panel1->setGeometry(m_layout.pagePanel);
    m_panel1->setBevelOuter(m_layout.pagePanelBevel);
    m_panel1->setCaption(m_layout.pagePanelCaption);
    ElementStyle::setColour(*m_panel1, clWhite);
    if (m_layout.pagePanelFont)
        ElementStyle::setFont(*m_panel1, *m_layout.pagePanelFont);

    m_label1 = named(new PageLabel(m_panel1), QStringLiteral("Label1"));
    m_label1->move(m_layout.titlePosition);
    // Width and word wrap come before the caption, because setting it fits the label at once and
    // breaks lines at the current width. The height of 1 is provisional.
    m_label1->resize(m_layout.titleWidth, 1);
    m_label1->setLayout(PageLabel::Layout::Center);
    m_label1->setWordWrap(true);
    m_label1->setCaption(m_layout.titleCaption);

    for (int m = 0; m < 12; ++m) {
        // Label1 is the title, so January's name is Label2 while its grid is CCalendar1.
        auto *name = named(new PageLabel(m_panel1), numbered("Label", m + 2));
        name->move(m_layout.monthNamePositions[m]);
        name->setCaption(monthNames[m]);
        if (m_layout.monthNameFont)
            ElementStyle::setFont(*name, *m_layout.monthNameFont);
        m_monthNames[m] = name;
    }
    if (m_layout.image2Parent == PageLayout::Image2Parent::PagePanel)
        createImage2(m_panel1);

    for (int m = 0; m < 12; ++m) {
        auto *grid = named(new TCCalendar(m_panel1), numbered("CCalendar", m + 1));
        grid->setGeometry(QRect(m_layout.gridPositions[m], gridSize));
        if (m_layout.gridFont)
            ElementStyle::setFont(*grid, *m_layout.gridFont);
        grid->SetUseCurrentDate(false);
        m_grids[m] = grid;
    }
    new ActiveGridRepaint(QList<TCCalendar *>(m_grids.begin(), m_grids.end()), this);

    m_panel2 = named(new PagePanel(this), QStringLiteral("Panel2"));
    m_panel2->setGeometry(m_layout.frame);
    m_panel2->setBevelOuter(m_layout.frameBevel);
    m_panel2->setCaption(m_layout.frameCaption);
    ElementStyle::setColour(*m_panel2, clSilver);

    m_image1 = named(new PictureBox(m_panel2), QStringLiteral("Image1"));
    m_image1->setGeometry(QRect(QPoint(0, 0), m_layout.frame.size()));
    // The picture covers the whole frame; watching it lets a click there open the menu in either
    // layout.
    m_image1->installEventFilter(this);

    // The labels measure themselves once all stored values are in place.
    m_label1->FitLabelToText();
    for (PageLabel *name : m_monthNames)
        name->FitLabelToText();
}

void Page::construct()
{
    m_state.setModified(false);
    // Read only now that the frame has its colour; removing a picture brings this colour back.
    m_state.setRememberedFrameColour(ElementStyle::colour(*m_panel2));
    forceTitleWidth();
    forceMonthNameWidths();
    // The day first: a current day beyond the new month's length would be refused.
    for (int m = 0; m < 12; ++m) {
        m_grids[m]->SetDateElement(3, 1);
        m_grids[m]->SetDateElement(2, m + 1);
    }
}

void Page::forceTitleWidth()
{
    m_label1->forceWidth(m_layout.titleWidth);
}

void Page::forceMonthNameWidths()
{
    for (int m = 0; m < 12; ++m)
        m_monthNames[m]->forceWidth(m_layout.monthNameWidths[m]);
}

QSize Page::extent() const
{
    // QRect::right() is left + width - 1, hence the + 1. Portrait's panel at (8, 323), 490 by 345,
    // reaches furthest both ways and gives 498 by 668, margins from the origin included.
    const QRect united = m_layout.pagePanel.united(m_layout.frame);
    return QSize(united.right() + 1, united.bottom() + 1);
}

QList<QWidget *> Page::readingOrder() const
{
    QList<QWidget *> elements{m_label1};
    for (int m = 0; m < 12; ++m)
        elements << m_monthNames[m] << m_grids[m];
    elements << m_panel2;
    // A reader may ask while the elements are still being created, when later members are null.
    elements.removeAll(nullptr);
    return elements;
}

void Page::paint(QPainter &painter) const
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void Page::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

// From the keyboard the menu opens in both layouts, whatever has the focus, and at the
// picture it acts on rather than wherever the pointer happens to be.
void Page::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        Q_EMIT pictureMenuRequested(m_panel2->mapToGlobal(m_panel2->rect().center()));
        return;
    }
    if (!m_layout.pictureMenuOnWholePage) {
        // Ignoring the event passes it on to the parent widget.
        event->ignore();
        return;
    }
    Q_EMIT pictureMenuRequested(event->globalPos());
}

bool Page::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image1 && event->type() == QEvent::ContextMenu) {
        Q_EMIT pictureMenuRequested(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Consumed here, or the event could travel up to contextMenuEvent and emit the signal a
        // second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

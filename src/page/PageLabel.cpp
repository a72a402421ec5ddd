/*
 * Lays out and paints a caption, and keeps the label's size fitted to it. A new caption or font
 * leads to a new fit, which replaces both width and height; an owner wanting a fixed band calls
 * forceWidth() afterwards, which keeps the fitted height. Painting lays the caption out again at
 * the width the label then has.
 */
#include "PageLabel.h"

#include "ElementStyle.h"
#include "LabelText.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

PageLabel::PageLabel(QWidget *parent) : QWidget(parent) {}

void PageLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    // Taken before the caption is overwritten, because the text event below reports old and new
    // text together.
    const QString before = LabelText::shownText(m_caption);
    m_caption = caption;
    FitLabelToText();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleTextUpdateEvent text(this, 0, before, LabelText::shownText(m_caption));
        QAccessible::updateAccessibility(&text);
    }
}

void PageLabel::setLayout(Layout layout)
{
    m_layout = layout;
    update();
}

void PageLabel::setWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    update();
}

void PageLabel::FitLabelToText()
{
    QString text = m_caption;
    // A caption with nothing to draw is measured as a blank, so the label keeps a line's height.
    if (text.isEmpty() || text == QLatin1String("&"))
        text += QLatin1Char(' ');
    const LabelText laidOut(text, font(), width(), m_wordWrap);
    // Noted at every fit, so changeEvent can tell a new font colour from a new label colour.
    m_measuredFontColour = ElementStyle::font(*this).colour;
    resize(laidOut.widestLine(), laidOut.height());
}

void PageLabel::forceWidth(int width)
{
    resize(width, height());
}

void PageLabel::paint(QPainter &painter) const
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const LabelText laidOut(m_caption, font(), width(), m_wordWrap);
    // A 16-high text in a 40-high label starts at 12; a 48-high one starts at -4 and is clipped at
    // both ends.
    const int top = m_layout == Layout::Center ? (height() - laidOut.height()) / 2 : 0;
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    laidOut.draw(painter, width(), top);
    painter.restore();
}

void PageLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void PageLabel::changeEvent(QEvent *event)
{
    // The font's colour is part of the font: a font that differs only in its colour
    // arrives as a palette change, like a change of the label's own colour, which must
    // not re-measure.
    if (event->type() == QEvent::FontChange
        || (event->type() == QEvent::PaletteChange && ElementStyle::font(*this).colour != m_measuredFontColour))
        FitLabelToText();
    QWidget::changeEvent(event);
}

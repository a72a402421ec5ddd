// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfPage.h"

#include "page/Failure.h"
#include "page/Page.h"
#include "page/PageLabel.h"
#include "page/PagePanel.h"
#include "page/PageView.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"
#include "print/PrintedSize.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace PdfPage {

namespace {

// Fine enough that the fitted size, rounded to whole device pixels, keeps the page's
// proportions to a fraction of a point.
constexpr int writerDotsPerInch = 1200;

QPageLayout layoutFor(QSize client, const std::optional<PaperSheet> &paper)
{
    if (!paper) {
        const QPageSize own(QSizeF(client.width() / 96.0, client.height() / 96.0), QPageSize::Inch, QString(),
                            QPageSize::ExactMatch);
        return QPageLayout(own, QPageLayout::Portrait, QMarginsF());
    }
    const double margin = PaperSheet::marginMillimetres;
    return QPageLayout(paper->size, paper->landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

void paintOwnContent(QPainter &painter, const QWidget &element)
{
    if (const auto *page = qobject_cast<const Page *>(&element))
        page->paint(painter);
    else if (const auto *panel = qobject_cast<const PagePanel *>(&element))
        panel->paint(painter);
    else if (const auto *label = qobject_cast<const PageLabel *>(&element))
        label->paint(painter);
    else if (const auto *picture = qobject_cast<const PictureBox *>(&element))
        picture->paint(painter);
    else if (const auto *grid = qobject_cast<const TCCalendar *>(&element))
        grid->paint(painter);
}

// Each element draws itself, clipped to its rectangle, and then its visible children in
// creation order, as QWidget::render draws them. QWidget::render itself is not used:
// drawing into a PDF through it, QPainter::restore applies the widget's offset a second
// time to the clip it brings back, and everything after the first clipped grid cell is lost.
void paintElement(QPainter &painter, const QWidget &element)
{
    painter.save();
    painter.translate(element.pos());
    painter.setClipRect(element.rect(), Qt::IntersectClip);
    paintOwnContent(painter, element);
    for (const QObject *child : element.children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && !widget->isHidden())
            paintElement(painter, *widget);
    }
    painter.restore();
}

} // namespace

QByteArray draw(const PageView &view, const std::optional<PaperSheet> &paper)
{
    const QSize client = view.viewport()->size();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("almavera-render"));
        writer.setTitle(view.page().Label1().caption());
        writer.setResolution(writerDotsPerInch);
        if (!writer.setPageLayout(layoutFor(client, paper)))
            throw Failure(QStringLiteral("The PDF writer refused the page size"));
        const QSize printable = writer.pageLayout().paintRectPixels(writerDotsPerInch).size();
        const QSize printed = paper ? printedSize(client, PrintScale::poPrintToFit, printable, writerDotsPerInch,
                                                  writerDotsPerInch, 96)
                                    : client * writerDotsPerInch / 96;
        QPainter painter(&writer);
        if (!painter.isActive())
            throw Failure(QStringLiteral("Out of system resources"));
        // Qt's writer codes images as JPEG unless told to keep them lossless.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        if (!client.isEmpty()) {
            painter.scale(printed.width() / qreal(client.width()), printed.height() / qreal(client.height()));
            painter.fillRect(QRect(QPoint(), client), view.page().palette().color(QPalette::Window));
            painter.setClipRect(QRect(QPoint(), client));
            paintElement(painter, view.page());
        }
    }
    return pdf;
}

} // namespace PdfPage

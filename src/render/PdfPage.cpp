/*
 * Draws a page view's client area into an in-memory PDF of one page. The page layout is settled
 * first, from the paper or from the client area itself; the drawn size in device pixels follows
 * from it, and the painter is scaled so that the view's elements can draw in their screen
 * coordinates.
 */
#include "PdfPage.h"

#include "page/Failure.h"
#include "page/Page.h"
#include "page/PageDrawing.h"
#include "page/PageLabel.h"
#include "page/PageView.h"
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
        // 744 x 468 pixels give 7.75 x 4.875 inches. ExactMatch keeps Qt from taking a standard
        // size close to it, and Portrait leaves width and height unswapped even on a wide page.
        const QPageSize own(QSizeF(client.width() / 96.0, client.height() / 96.0), QPageSize::Inch, QString(),
                            QPageSize::ExactMatch);
        return QPageLayout(own, QPageLayout::Portrait, QMarginsF());
    }
    const double margin = PaperSheet::marginMillimetres;
    return QPageLayout(paper->size, paper->landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

} // namespace

QByteArray draw(const PageView &view, const std::optional<PaperSheet> &paper, bool lossyPicture)
{
    const QSize client = view.viewport()->size();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The scope ends the painter, then the writer, so that the PDF is complete in the buffer
        // before it is returned.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("almavera-render"));
        writer.setTitle(view.page().Label1().caption());
        writer.setResolution(writerDotsPerInch);
        if (!writer.setPageLayout(layoutFor(client, paper)))
            throw Failure(QStringLiteral("The PDF writer refused the page size"));
        // The area inside the margins, in device pixels.
        const QSize printable = writer.pageLayout().paintRectPixels(writerDotsPerInch).size();
        // Without paper each pixel becomes 1200 / 96 = 12.5 dots, so 744 x 468 becomes 9300 x
        // 5850.
        const QSize printed = paper ? printedSize(client, PrintScale::poPrintToFit, printable, writerDotsPerInch,
                                                  writerDotsPerInch, 96)
                                    : client * writerDotsPerInch / 96;
        QPainter painter(&writer);
        if (!painter.isActive())
            throw Failure(QStringLiteral("Out of system resources"));
        // Qt's writer codes images as JPEG unless told to keep them lossless.
        painter.setRenderHint(QPainter::LosslessImageRendering, !lossyPicture);
        // The scale divides by the client area's width and height.
        if (!client.isEmpty()) {
            painter.scale(printed.width() / qreal(client.width()), printed.height() / qreal(client.height()));
            PageDrawing::draw(painter, view);
        }
    }
    return pdf;
}

} // namespace PdfPage

/*
 * Repaints the viewport's child widgets through a scaled painter into an image enlarged from 96 to
 * the requested dots per inch.
 */
#include "ScaledCapture.h"

#include "page/Failure.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "print/MulDiv.h"

#include <QPainter>
#include <cmath>

namespace ScaledCapture {

QImage capture(const PageView &view, int dotsPerInch)
{
    if (dotsPerInch == 96)
        return view.CapturePagePicture();
    const QSize client = view.viewport()->size();
    if (client.isEmpty())
        return QImage();
    QImage picture(MulDiv(client.width(), dotsPerInch, 96), MulDiv(client.height(), dotsPerInch, 96),
                   QImage::Format_RGB32);
    if (picture.isNull())
        throw Failure(QStringLiteral("Out of system resources"));
    // QImage stores its resolution per metre: 150 / 0.0254 is 5905.5, rounded to 5906.
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds uninitialised pixels, and DrawChildren alone leaves out the widget's
    // background, so the page colour goes in first.
    picture.fill(view.page().palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.scale(dotsPerInch / 96.0, dotsPerInch / 96.0);
    view.viewport()->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace ScaledCapture

// Capturing and repainting pages that hold a camera-sized picture.
//
// Prints, for each layout, the time of one page capture with a 6000 x 4000 picture at its
// own size and stretched, and the ratio of a repaint with the stretched picture to a
// repaint with no picture (it must stay at or below 1.5: a repaint never rescales the
// whole picture).

#include "page/Page.h"
#include "page/PageEditor.h"
#include "page/PageLayout.h"
#include "page/PageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>

namespace {

QImage cameraSizedPicture()
{
    QImage picture(6000, 4000, QImage::Format_RGB888);
    QRandomGenerator noise(7);
    for (int y = 0; y < picture.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const int grain = int(noise.bounded(16));
            line[3 * x] = uchar((x / 24 + grain) & 0xFF);
            line[3 * x + 1] = uchar((y / 16 + grain) & 0xFF);
            line[3 * x + 2] = uchar(((x + y) / 40) & 0xFF);
        }
    }
    return picture;
}

template <typename Work>
double millisecondsPerRun(int runs, Work work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e6 / runs;
}

// A repaint as the window system asks for one: the whole client area drawn again.
double repaintMilliseconds(PageView &view)
{
    QImage screen(view.viewport()->size(), QImage::Format_RGB32);
    return millisecondsPerRun(40, [&] {
        QPainter painter(&screen);
        view.viewport()->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    });
}

void measure(const char *name, const PageLayout &layout, QSize client, const QImage &picture)
{
    PageView view(layout);
    view.resize(client);
    view.show();
    QApplication::processEvents();
    PageEditor editor(view.page());

    const double bare = repaintMilliseconds(view);
    QElapsedTimer insertion;
    insertion.start();
    editor.insertPicture(picture, QStringLiteral("photo.jpg"));
    const double insertMs = double(insertion.nsecsElapsed()) / 1e6;
    const double ownCapture = millisecondsPerRun(20, [&] { view.CapturePagePicture(); });
    editor.fitPicture();
    const double stretchedCapture = millisecondsPerRun(20, [&] { view.CapturePagePicture(); });
    const double stretchedRepaint = repaintMilliseconds(view);

    std::printf("%-9s picture into the frame %7.2f ms; capture: own size %6.2f ms, stretched %6.2f ms\n", name,
                insertMs, ownCapture, stretchedCapture);
    std::printf("%-9s repaint: no picture %6.2f ms, stretched 6000x4000 %6.2f ms, ratio %.2f (target <= 1.50)\n",
                name, bare, stretchedRepaint, stretchedRepaint / bare);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QImage picture = cameraSizedPicture();
    measure("portrait", PageLayout::portrait(), QSize(492, 692), picture);
    measure("landscape", PageLayout::landscape(), QSize(746, 488), picture);
    return 0;
}

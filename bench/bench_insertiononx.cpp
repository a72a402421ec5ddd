// SPDX-License-Identifier: GPL-3.0-or-later
// Inserting a photo into the real program on a real X server ($DISPLAY), as a user does:
// File > Inserisci Immagine, the photo's name typed into the open dialog, then Return,
// pressed through the server itself (XTest). From that key on, the page window's pixels
// are read back from the server as fast as it gives them; the page counts as drawn at
// the first reading that shows what the window shows once everything has settled.
//
// The photo is a 6000 x 4000 camera-like JPEG (quality 90). Prints, best of five
// insertions, each in a program just started, the time from Return to the page drawn
// against one decode of the file in this process and against djpeg's whole run, which
// also starts afresh (target: at most 1.3 times one decode).
// Needs xdotool, which types the name as the tests type it, and djpeg.

#include "Desktop.h"
#include "RunningAlmavera.h"

#include "pictures/ExtensionRule.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureFile.h"

#include "CameraLikePicture.h"
#include "ProcessRun.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The window's pixels as the server holds them, as a digest.
QByteArray windowDigest(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return QByteArray();
    XImage *image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (image == nullptr)
        return QByteArray();
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(image->data, qsizetype(image->bytes_per_line) * image->height), QCryptographicHash::Md5);
    XDestroyImage(image);
    return digest;
}

struct Reading
{
    double ms;
    QByteArray digest;
};

// One insertion: the time from Return to the window showing the inserted photo, or a
// negative time when the dialog did not come.
double insertOnce(Display *display, const RunningAlmavera &program, WId page, const QString &name)
{
    if (!program.choose(page, QStringLiteral("f"), QStringLiteral("i")))
        return -1;
    const WId dialog = program.window(QStringLiteral("Open"));
    if (!dialog)
        return -1;
    Desktop::press(dialog, {QStringLiteral("ctrl+a")});
    Desktop::type(dialog, name);
    // Whatever the preview pane reads may finish meanwhile, as while the user reaches for Return.
    QTest::qWait(300);

    const KeyCode returnKey = XKeysymToKeycode(display, XK_Return);
    QElapsedTimer sinceReturn;
    sinceReturn.start();
    XTestFakeKeyEvent(display, returnKey, True, CurrentTime);
    XTestFakeKeyEvent(display, returnKey, False, CurrentTime);
    XFlush(display);
    std::vector<Reading> readings;
    while (sinceReturn.elapsed() < 3000)
        readings.push_back({elapsedMs(sinceReturn), windowDigest(display, Window(page))});
    // Settled: nothing left to draw, as a second later.
    QTest::qWait(500);
    const QByteArray settled = windowDigest(display, Window(page));
    const auto drawn = std::find_if(readings.begin(), readings.end(),
                                    [&](const Reading &reading) { return reading.digest == settled; });
    return drawn == readings.end() ? -1 : drawn->ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X server: run under one, with DISPLAY set\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString name = QStringLiteral("photo.jpg");
    const QString photo = dir.filePath(name);
    PictureFile::writePagePicture(cameraLikePicture(6000, 4000), ExtensionRule::choiceFor(photo));

    double decode = 1e300;
    double djpeg = 1e300;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        JpegReader::read(photo, false);
        decode = std::min(decode, elapsedMs(timer));
        djpeg = std::min(djpeg, 1000 * ProcessRun::of(QStandardPaths::findExecutable(QStringLiteral("djpeg")),
                                                       {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), photo})
                                          .seconds);
    }

    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        // A program of its own each time, with an empty frame.
        RunningAlmavera program(dir.path(), RunningAlmavera::User::Current, QStringLiteral("C.UTF-8"));
        const WId page = program.pageWindow();
        if (!page) {
            std::fprintf(stderr, "the page window did not come\n");
            return 1;
        }
        Desktop::waitUntilFramed(page);
        const double ms = insertOnce(display, program, page, name);
        if (ms < 0) {
            std::fprintf(stderr, "the photo was not inserted\n");
            return 1;
        }
        std::printf("  insertion %d: %.1f ms\n", i + 1, ms);
        best = std::min(best, ms);
    }
    std::printf("6000 x 4000 JPEG inserted on the X server, best of 5:\n");
    std::printf("  Return to the page drawn %.1f ms; one decode %.1f ms, ratio %.2f (target <= 1.3); "
                "djpeg %.1f ms, ratio %.2f\n",
                best, decode, best / decode, djpeg, best / djpeg);
    XCloseDisplay(display);
    return 0;
}

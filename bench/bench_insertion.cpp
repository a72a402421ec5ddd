// SPDX-License-Identifier: GPL-3.0-or-later
// Inserting a photo through the real open dialog, on Qt's offscreen platform.
//
// The photo is a 6000 x 4000 camera-like JPEG (quality 90) in the dialog's folder. Its
// name is typed into the dialog's name field a key at a time, each key given to the
// dialog as the window system gives it and followed by everything the event loop does
// before it would draw; then Return confirms, the picture is inserted as File > Inserisci
// Immagine inserts it and the page is drawn. Prints, best of five runs:
// - the time from each key to its text, the slowest and the one that completes the
//   name (target: at most 20 ms);
// - the time from Return to the page drawn against one decode of the file (target: at
//   most 1.3 times);
// - the process's peak resident memory from Return to the page drawn against its
//   resident memory once the page stands (target: at most 1.3 times), and its resident
//   memory while the pane shows the photo, before Return.

#include "WhenModalOpen.h"

#include "files/PictureFileDialog.h"
#include "pictures/ExtensionRule.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureFile.h"
#include "page/PageEditor.h"
#include "page/PageLayout.h"
#include "page/PageView.h"

#include "CameraLikePicture.h"
#include "ProcessStatus.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) // 5 resets the peak to the current size
        clear.write("5");
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Insertion
{
    double slowestKey = 0;
    double completingKey = 0;
    double returnToDrawn = 0;
    qint64 previewKilobytes = 0;
    qint64 peakKilobytes = 0;
    qint64 steadyKilobytes = 0;
};

Insertion insertOnce(const QString &name)
{
    PageView view(PageLayout::portrait());
    view.resize(492, 692);
    view.show();
    QApplication::processEvents();
    PageEditor editor(view.page());
    PictureFileDialog dialog = PictureFileDialog::forOpening(&view);
    Insertion insertion;
    QElapsedTimer sinceReturn;
    whenModalOpen([&](QWidget *modal) {
        auto *field = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        field->clear();
        QApplication::processEvents();
        for (const QChar character : name) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(field, character.toLatin1());
            QApplication::processEvents();
            const double ms = elapsedMs(key);
            insertion.slowestKey = std::max(insertion.slowestKey, ms);
            insertion.completingKey = ms;
        }
        // Whatever the pane still reads beside the interface may finish meanwhile, as
        // it would while the user reaches for Return.
        QTest::qWait(300);
        insertion.previewKilobytes = statusKilobytes("VmRSS");
        resetPeak();
        sinceReturn.start();
        QTest::keyClick(field, Qt::Key_Return);
    });
    const std::optional<PictureFileChoice> choice = dialog.run();
    if (!choice) {
        std::fprintf(stderr, "the dialog gave no file\n");
        return insertion;
    }
    editor.insertPicture(PictureFile::read(*choice, PictureFile::eightBitDisplay()), choice->fileName);
    view.viewport()->repaint();
    insertion.returnToDrawn = elapsedMs(sinceReturn);
    insertion.peakKilobytes = statusKilobytes("VmHWM");
    QTest::qWait(300);
    insertion.steadyKilobytes = statusKilobytes("VmRSS");
    return insertion;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    PictureFile::writePagePicture(cameraLikePicture(6000, 4000), ExtensionRule::choiceFor(photo));
    QDir::setCurrent(dir.path());

    double decode = 1e300;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        JpegReader::read(photo, false);
        decode = std::min(decode, elapsedMs(timer));
    }

    Insertion best{1e300, 1e300, 1e300, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        const Insertion run = insertOnce(QStringLiteral("photo.jpg"));
        best.slowestKey = std::min(best.slowestKey, run.slowestKey);
        best.completingKey = std::min(best.completingKey, run.completingKey);
        best.returnToDrawn = std::min(best.returnToDrawn, run.returnToDrawn);
        if (best.peakKilobytes == 0 || run.peakKilobytes < best.peakKilobytes) {
            best.peakKilobytes = run.peakKilobytes;
            best.steadyKilobytes = run.steadyKilobytes;
            best.previewKilobytes = run.previewKilobytes;
        }
    }
    std::printf("6000 x 4000 JPEG through the open dialog, best of 5:\n");
    std::printf("  key to text: slowest %.1f ms, the key completing the name %.1f ms (target <= 20)\n",
                best.slowestKey, best.completingKey);
    std::printf("  Return to the page drawn %.1f ms, one decode %.1f ms, ratio %.2f (target <= 1.3)\n",
                best.returnToDrawn, decode, best.returnToDrawn / decode);
    std::printf("  memory: peak %lld KB from Return on, %lld KB once the page stands, ratio %.2f (target <= 1.3)\n",
                best.peakKilobytes, best.steadyKilobytes, double(best.peakKilobytes) / double(best.steadyKilobytes));
    std::printf("  memory while the pane shows the photo, before Return: %lld KB\n", best.previewKilobytes);
    return 0;
}

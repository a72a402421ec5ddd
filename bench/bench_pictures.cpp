// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing picture files at the sizes the program meets.
//
// Prints, for a 6000 x 4000 camera-like JPEG made by cjpeg at quality 90: the time of
// one insertion decode against djpeg on the same file (target: at most 1.15 times);
// the same for the file as a phone stores a portrait photo (EXIF orientation 6) and as
// a camera set to Adobe RGB does (its ICC profile embedded), each turned or converted
// on reading, no target; and the peak memory the decode adds against the decoded picture plus the file plus
// 20 per cent; then, for a 492 x 692 page picture, the time of a JPEG save against
// cjpeg -quality 90 -baseline on the same pixels (target: at most 1.5 times).
// The tools' times are those of whole runs, process start included.

#include "pictures/JpegReader.h"
#include "pictures/JpegWriter.h"
#include "pictures/PictureFile.h"

#include "CameraLikePicture.h"
#include "PhotoMarkers.h"
#include "ProcessStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

bool writePpm(const QImage &picture, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(picture.width()).arg(picture.height()).toLatin1());
    for (int y = 0; y < picture.height(); ++y)
        file.write(reinterpret_cast<const char *>(picture.constScanLine(y)), picture.width() * 3);
    return file.error() == QFileDevice::NoError;
}

bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best times of ours and theirs over runs taken in turn, so that a busy moment of
// the machine weighs on both alike.
std::pair<double, double> bestInTurn(int runs, const std::function<void()> &ours,
                                     const std::function<void()> &theirs)
{
    double bestOurs = 1e300, bestTheirs = 1e300;
    for (int i = 0; i < runs; ++i) {
        bestOurs = std::min(bestOurs, milliseconds(ours));
        bestTheirs = std::min(bestTheirs, milliseconds(theirs));
    }
    return {bestOurs, bestTheirs};
}

// In a process of its own, so that nothing else has raised its peak: decodes the file
// once and prints the resident memory the decode added at its peak, in bytes.
int decodeChild(const QString &path)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) // 5 resets the peak to the current size
        clear.write("5");
    clear.close();
    const qint64 before = statusKilobytes("VmRSS");
    const QImage picture = JpegReader::read(path, false);
    const qint64 peak = statusKilobytes("VmHWM");
    std::printf("%lld %lld\n", (peak - before) * 1024, qint64(picture.sizeInBytes()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--decode-child")
        return decodeChild(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const QString ppm = dir.filePath(QStringLiteral("camera.ppm"));
    const QString jpeg = dir.filePath(QStringLiteral("camera.jpg"));
    if (!writePpm(cameraLikePicture(6000, 4000), ppm)
        || !runTool(QStringLiteral("cjpeg"), {QStringLiteral("-quality"), QStringLiteral("90"),
                                              QStringLiteral("-outfile"), jpeg, ppm})) {
        std::fprintf(stderr, "cannot make the camera JPEG (is cjpeg installed?)\n");
        return 1;
    }
    const qint64 fileBytes = QFileInfo(jpeg).size();
    std::printf("camera JPEG: 6000 x 4000, %lld bytes\n", fileBytes);

    const auto [ours, djpeg] = bestInTurn(
        9, [&] { JpegReader::read(jpeg, false); },
        [&] { runTool(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), jpeg}); });
    std::printf("decode: insertion %.1f ms, djpeg %.1f ms, ratio %.3f (target <= 1.15)\n", ours, djpeg,
                ours / djpeg);

    const QString oriented = dir.filePath(QStringLiteral("oriented.jpg"));
    const QString adobe = dir.filePath(QStringLiteral("adobe.jpg"));
    const QByteArray adobeProfile = PhotoMarkers::iccMarker(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    const struct
    {
        const char *what;
        QString path;
        bool made;
    } photos[] = {{"orientation 6", oriented, PhotoMarkers::writeWithMarker(jpeg, oriented, 0xE1, PhotoMarkers::exifOrientation6())},
                  {"Adobe RGB profile", adobe, adobeProfile.size() > 14 && PhotoMarkers::writeWithMarker(jpeg, adobe, 0xE2, adobeProfile)}};
    for (const auto &photo : photos) {
        if (!photo.made) {
            std::printf("decode with %s: cannot make the file (is colord-data installed?)\n", photo.what);
            continue;
        }
        const auto [read, tool] = bestInTurn(
            9, [&] { JpegReader::read(photo.path, false); },
            [&] { runTool(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), photo.path}); });
        std::printf("decode with %s: insertion %.1f ms, djpeg (which neither turns nor converts) %.1f ms, ratio %.3f\n",
                    photo.what, read, tool, read / tool);
    }

    QByteArray childOutput;
    if (runTool(QCoreApplication::applicationFilePath(), {QStringLiteral("--decode-child"), jpeg}, &childOutput)) {
        const QList<QByteArray> figures = childOutput.trimmed().split(' ');
        const double peak = figures.value(0).toDouble();
        const double picture = figures.value(1).toDouble();
        const double allowed = 1.2 * (picture + double(fileBytes));
        std::printf("decode memory: peak added %.1f MiB, picture %.1f MiB + file %.1f MiB + 20%% = %.1f MiB, "
                    "ratio %.3f (target <= 1)\n",
                    peak / 1048576, picture / 1048576, double(fileBytes) / 1048576, allowed / 1048576,
                    peak / allowed);
    } else {
        std::printf("decode memory: the measuring process failed\n");
    }

    const QImage page = cameraLikePicture(492, 692).convertToFormat(QImage::Format_RGB32);
    const QString pagePpm = dir.filePath(QStringLiteral("page.ppm"));
    writePpm(page.convertToFormat(QImage::Format_RGB888), pagePpm);
    const QString pageJpeg = dir.filePath(QStringLiteral("page.jpg"));
    const QString cjpegJpeg = dir.filePath(QStringLiteral("cjpeg.jpg"));
    const auto [encode, save] = bestInTurn(
        20, [&] { JpegWriter::encode(page); },
        [&] { PictureFile::writePagePicture(page, {pageJpeg, true}); });
    double cjpeg = 1e300;
    for (int i = 0; i < 20; ++i)
        cjpeg = std::min(cjpeg, milliseconds([&] {
            runTool(QStringLiteral("cjpeg"), {QStringLiteral("-quality"), QStringLiteral("90"),
                                              QStringLiteral("-baseline"), QStringLiteral("-outfile"), cjpegJpeg,
                                              pagePpm});
        }));
    std::printf("page JPEG save (492 x 692): encode %.2f ms, whole save %.2f ms, cjpeg %.2f ms, "
                "ratio %.3f (target <= 1.5)\n",
                encode, save, cjpeg, save / cjpeg);
    return 0;
}

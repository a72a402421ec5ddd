// Decoding the photo formats besides JPEG and BMP, against each format's own
// command-line decoder on the same file (target: at most 1.3 times).
//
// A 4000 x 3000 camera-like picture, a phone's size, is coded by each format's own
// encoder as a phone, a browser or a scanner would store it; then the best of 5 runs,
// taken in turn, of the program's reading (PictureFile::read, file read included) and
// of the tool's whole run, process start included, writing the fastest raw output it
// offers: heif-convert (.y4m) for HEIC, avifdec (.y4m) and heif-convert for AVIF,
// dwebp -ppm, djxl (.ppm), and ImageMagick's convert (ppm) for PNG and TIFF, which
// have no command-line decoder of their own library.

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"

#include "CameraLikePicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

bool runTool(const QStringList &command)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

struct Format
{
    const char *name;
    QString file;
    QStringList encode;
    QList<QStringList> decoders;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const auto path = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    const QString source = path("source.png");
    if (!cameraLikePicture(4000, 3000).save(source, "PNG", 1)) {
        std::fprintf(stderr, "cannot write the source picture\n");
        return 1;
    }
    const QString convert = QStringLiteral("convert");
    const QList<Format> formats{
        {"HEIC", path("photo.heic"),
         {QStringLiteral("heif-enc"), QStringLiteral("-q"), QStringLiteral("80"), QStringLiteral("-o"), path("photo.heic"), source},
         {{QStringLiteral("heif-convert"), path("photo.heic"), path("out.y4m")}}},
        {"AVIF", path("photo.avif"),
         {QStringLiteral("avifenc"), QStringLiteral("-s"), QStringLiteral("8"), source, path("photo.avif")},
         {{QStringLiteral("avifdec"), path("photo.avif"), path("out.y4m")},
          {QStringLiteral("heif-convert"), path("photo.avif"), path("out.y4m")}}},
        {"WebP", path("photo.webp"),
         {QStringLiteral("cwebp"), QStringLiteral("-quiet"), QStringLiteral("-q"), QStringLiteral("85"), source,
          QStringLiteral("-o"), path("photo.webp")},
         {{QStringLiteral("dwebp"), QStringLiteral("-quiet"), QStringLiteral("-ppm"), path("photo.webp"), QStringLiteral("-o"),
           path("out.ppm")}}},
        {"JPEG XL", path("photo.jxl"),
         {QStringLiteral("cjxl"), QStringLiteral("--quiet"), QStringLiteral("-q"), QStringLiteral("85"), source, path("photo.jxl")},
         {{QStringLiteral("djxl"), QStringLiteral("--quiet"), path("photo.jxl"), path("out.ppm")}}},
        {"PNG", path("photo.png"), {convert, source, path("photo.png")},
         {{convert, path("photo.png"), QStringLiteral("ppm:") + path("out.ppm")}}},
        {"TIFF", path("photo.tiff"), {convert, source, QStringLiteral("-compress"), QStringLiteral("lzw"), path("photo.tiff")},
         {{convert, path("photo.tiff"), QStringLiteral("ppm:") + path("out.ppm")}}},
    };
    for (const Format &format : formats) {
        if (!runTool(format.encode)) {
            std::printf("%s: cannot make the file with %s\n", format.name, qPrintable(format.encode.first()));
            continue;
        }
        try {
            const QImage read = PictureFile::read(ExtensionRule::choiceFor(format.file), false);
            std::printf("%s: %d x %d, %lld bytes\n", format.name, read.width(), read.height(),
                        qint64(QFileInfo(format.file).size()));
        } catch (const std::exception &failure) {
            std::printf("%s: cannot read the file: %s\n", format.name, failure.what());
            continue;
        }
        for (const QStringList &decoder : format.decoders) {
            double ours = 1e300, theirs = 1e300;
            for (int run = 0; run < 5; ++run) {
                ours = std::min(ours, milliseconds([&] {
                    PictureFile::read(ExtensionRule::choiceFor(format.file), false);
                }));
                theirs = std::min(theirs, milliseconds([&] { runTool(decoder); }));
            }
            std::printf("%s: reading %.1f ms, %s %.1f ms, ratio %.3f (target <= 1.3)\n", format.name, ours,
                        qPrintable(decoder.first()), theirs, ours / theirs);
        }
    }
    return 0;
}

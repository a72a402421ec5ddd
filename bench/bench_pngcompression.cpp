// PNG compression of print pages.
//
// The page is a portrait page with a stretched 3000 x 2000 camera-like JPEG (quality 90),
// drawn by the renderer at 96 and at 300 dpi. Prints:
// - for the 300-dpi page picture, each encoder setting tried: its encoding time (median
//   of five) and its file size against Qt's default (zlib level 6 with libpng's
//   adaptive filters, which the renderer used before); libspng's at each level and
//   filter, in one stream; and the renderer's own, zlib level 3 and the Up filter in
//   bands deflated on all cores, which libspng's level 3 with the Up filter was before;
// - whole renderer runs (median of five) writing the 96-dpi PNG, the 300-dpi PNG and the
//   300-dpi BMP page. Target: the 300-dpi PNG in at most 2.5 x the 96-dpi PNG's time,
//   its file at most 1.3 x the size that the default setting gives.

#include "pictures/ExtensionRule.h"
#include "render/PngEncoder.h"
#include "pictures/PictureFile.h"

#include "CameraLikePicture.h"
#include "ProcessRun.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double medianSeconds(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QByteArray qtPng(const QImage &picture, int quality)
{
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    writer.write(picture);
    return content;
}

// Qt's PNG writer turns a quality of 0 … 100 into zlib level (100 - quality) * 9 / 91.
int qualityForLevel(int level)
{
    int quality = 100;
    while ((100 - quality) * 9 / 91 < level)
        --quality;
    return quality;
}

QByteArray spngPng(const QImage &picture, int level, int filters)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> rows(size_t(rgb.width()) * 3 * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), rgb.width() * 3, rows.begin() + ptrdiff_t(y) * rgb.width() * 3);
    spng_ctx *context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, level);
    spng_set_option(context, SPNG_FILTER_CHOICE, filters);
    spng_ihdr header{};
    header.width = uint32_t(rgb.width());
    header.height = uint32_t(rgb.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(context, &header);
    spng_encode_image(context, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    int error = 0;
    void *png = spng_get_png_buffer(context, &size, &error);
    const QByteArray content(static_cast<const char *>(png), qsizetype(size));
    std::free(png);
    spng_ctx_free(context);
    return content;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    PictureFile::writePagePicture(cameraLikePicture(3000, 2000), ExtensionRule::choiceFor(photo));
    const QStringList page{QStringLiteral("--year=2025"), QStringLiteral("--picture=") + photo, QStringLiteral("--stretch")};
    const QString bmp300 = dir.filePath(QStringLiteral("page300.bmp"));
    ProcessRun::of(QStringLiteral(ALMAVERA_RENDER), QStringList(page) << QStringLiteral("--dpi=300") << QStringLiteral("--out=") + bmp300);
    const QImage picture = QImage(bmp300).convertToFormat(QImage::Format_RGB32);
    std::printf("300-dpi page picture %d x %d; each encoding the median of five:\n", picture.width(), picture.height());

    const qsizetype defaultSize = qtPng(picture, -1).size();
    const auto report = [&](const char *name, const std::function<QByteArray()> &encode) {
        QByteArray content;
        const double seconds = medianSeconds([&] { content = encode(); });
        std::printf("  %-36s %6.3f s %9lld bytes  %.2f x the default size\n", name, seconds, qlonglong(content.size()),
                    double(content.size()) / double(defaultSize));
    };
    report("Qt default (zlib 6, adaptive)", [&] { return qtPng(picture, -1); });
    for (int level : {9, 6, 3, 2, 1, 0}) {
        const QByteArray name = "Qt zlib " + QByteArray::number(level) + " (quality " + QByteArray::number(qualityForLevel(level)) + ")";
        report(name.constData(), [&] { return qtPng(picture, qualityForLevel(level)); });
    }
    const std::pair<const char *, int> filterChoices[] = {{"none", SPNG_DISABLE_FILTERING}, {"up", SPNG_FILTER_CHOICE_UP},
                                                          {"sub", SPNG_FILTER_CHOICE_SUB}, {"paeth", SPNG_FILTER_CHOICE_PAETH},
                                                          {"adaptive", SPNG_FILTER_CHOICE_ALL}};
    for (int level : {6, 3, 1}) {
        for (const auto &choice : filterChoices) {
            const int filters = choice.second;
            const QByteArray name = "libspng zlib " + QByteArray::number(level) + ", " + choice.first;
            report(name.constData(), [&] { return spngPng(picture, level, filters); });
        }
    }

    report("renderer (zlib 3, up, on all cores)", [&] { return PngEncoder::encode(picture); });

    std::printf("whole renderer runs, median of five:\n");
    const auto whole = [&](const char *name, const QStringList &options, const QString &out) {
        const double seconds = medianSeconds([&] { ProcessRun::of(QStringLiteral(ALMAVERA_RENDER), QStringList(page) << options << QStringLiteral("--out=") + out); });
        std::printf("  %-20s %6.3f s %9lld bytes\n", name, seconds, QFileInfo(out).size());
        return seconds;
    };
    const double at96 = whole("96-dpi PNG", {}, dir.filePath(QStringLiteral("page96.png")));
    const QString png300 = dir.filePath(QStringLiteral("page300.png"));
    const double at300 = whole("300-dpi PNG", {QStringLiteral("--dpi=300")}, png300);
    whole("300-dpi BMP", {QStringLiteral("--dpi=300")}, bmp300);
    std::printf("  300-dpi PNG: %.2f x the 96-dpi PNG's time (target <= 2.5), %.2f x the default size (target <= 1.3)\n",
                at300 / at96, double(QFileInfo(png300).size()) / double(defaultSize));
    return 0;
}

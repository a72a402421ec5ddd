// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngEncoder.h"

#include "page/Failure.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

namespace PngEncoder {

namespace {

constexpr int compressionLevel = 3;

void check(int result)
{
    // The last row's encoding reports the end of the image.
    if (result != 0 && result != SPNG_EOI)
        throw Failure(QStringLiteral("Stream write error"));
}

} // namespace

QByteArray encode(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
    if (!context || rgb.isNull())
        throw Failure(QStringLiteral("Stream write error"));
    spng_ctx *png = context.get();
    check(spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1));
    check(spng_set_option(png, SPNG_IMG_COMPRESSION_LEVEL, compressionLevel));
    check(spng_set_option(png, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP));
    spng_ihdr header{};
    header.width = uint32_t(rgb.width());
    header.height = uint32_t(rgb.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    check(spng_set_ihdr(png, &header));
    if (rgb.dotsPerMeterX() > 0 && rgb.dotsPerMeterY() > 0) {
        spng_phys resolution{uint32_t(rgb.dotsPerMeterX()), uint32_t(rgb.dotsPerMeterY()), 1};
        check(spng_set_phys(png, &resolution));
    }
    check(spng_encode_image(png, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
    const size_t rowBytes = size_t(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y)
        check(spng_encode_row(png, rgb.constScanLine(y), rowBytes));
    size_t size = 0;
    int error = 0;
    const std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(png, &size, &error), &std::free);
    if (!buffer || error != 0)
        throw Failure(QStringLiteral("Stream write error"));
    return QByteArray(static_cast<const char *>(buffer.get()), qsizetype(size));
}

} // namespace PngEncoder

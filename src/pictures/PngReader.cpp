// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngReader.h"

#include "ExifOrientation.h"
#include "PictureBuffer.h"
#include "SrgbConversion.h"
#include "WideSamples.h"
#include "page/Failure.h"

#include <spng.h>

#include <memory>
#include <vector>

namespace PngReader {

namespace {

struct ContextFree
{
    void operator()(spng_ctx *context) const { spng_ctx_free(context); }
};

// Turns libspng's non-zero codes into a Failure. SPNG_EOI is non-zero too, so the row loop has to
// sort it out before calling this.
void check(int result)
{
    if (result != 0)
        throw Failure(QString::fromUtf8(spng_strerror(result)));
}

// Decodes 16-bit samples whole into a buffer and then narrows them; lower depths go straight into
// the picture row by row, with no second copy.
QImage decodePixels(spng_ctx *context, const spng_ihdr &header, bool alpha)
{
    const QImage::Format format = alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    if (header.bit_depth == 16) {
        // 16-bit samples, 4 to a pixel, besides the picture.
        const int wideBytesPerPixel = 8;
        // Comes before samples is allocated, since that buffer and the picture are held together:
        // at 1000 x 1000 the samples alone take 8 MB.
        PictureBuffer::checkDeclaredSize(header.width, header.height, format, wideBytesPerPixel);
        size_t size = 0;
        check(spng_decoded_image_size(context, SPNG_FMT_RGBA16, &size));
        // size is in bytes, and each sample takes two.
        std::vector<quint16> samples(size / 2);
        check(spng_decode_image(context, samples.data(), size, SPNG_FMT_RGBA16, SPNG_DECODE_TRNS));
        QImage picture = PictureBuffer::forDeclaredSize(header.width, header.height, format, wideBytesPerPixel);
        WideSamples::fill(picture, samples.data(), qsizetype(header.width) * 4, 16, 4);
        return picture;
    }
    QImage picture = PictureBuffer::forDeclaredSize(header.width, header.height, format);
    const int spngFormat = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
    // With no buffer given, this only prepares the decoding; the rows follow in the loop.
    check(spng_decode_image(context, nullptr, 0, spngFormat, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
    // Row by row into the picture's own rows, which are padded to 4 bytes.
    spng_row_info row;
    int result = 0;
    do {
        result = spng_get_row_info(context, &row);
        if (result != 0)
            break;
        // An interlaced picture visits rows in several passes, so row_num and not a counter picks
        // the row. The length leaves out the padding: 5 RGB pixels are 15 bytes in a 16-byte row.
        result = spng_decode_row(context, picture.scanLine(int(row.row_num)), size_t(picture.width()) * (alpha ? 4 : 3));
    } while (result == 0);
    // SPNG_EOI marks the normal end after the last row; any other code is an error.
    if (result != SPNG_EOI)
        check(result);
    return picture;
}

} // namespace

QImage decode(const QByteArray &data)
{
    const std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
    if (!context)
        throw Failure(QStringLiteral("Out of memory"));
    check(spng_set_png_buffer(context.get(), data.constData(), size_t(data.size())));
    spng_ihdr header;
    check(spng_get_ihdr(context.get(), &header));
    spng_trns transparent;
    // A tRNS chunk makes a picture without an alpha channel, a palette one for instance, need RGBA
    // too.
    const bool alpha = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA
        || header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || spng_get_trns(context.get(), &transparent) == 0;

    QImage picture = decodePixels(context.get(), header, alpha);
    // Taken after the pixels, so that chunks after them count as well.
    QByteArray profile;
    // Copied, as the profile's memory belongs to the context. Without an iCCP chunk it stays empty
    // and the colours are left alone.
    if (spng_iccp iccp; spng_get_iccp(context.get(), &iccp) == 0)
        profile = QByteArray(iccp.profile, qsizetype(iccp.profile_len));
    int orientation = 1;
    if (spng_exif exif; spng_get_exif(context.get(), &exif) == 0)
        orientation = ExifOrientation::of(QByteArray(exif.data, qsizetype(exif.length)));
    // Tells the conversion to expect a grey profile, though the pixels are by now spread over red,
    // green and blue.
    const bool grey = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE || header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA;
    SrgbConversion::apply(picture, profile, grey);
    return ExifOrientation::upright(std::move(picture), orientation);
}

} // namespace PngReader

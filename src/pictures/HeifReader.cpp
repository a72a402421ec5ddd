/*
 * Decodes the primary image of a HEIF file held in memory into an 8-bit sRGB picture. The decode
 * opens a libheif context on the data, takes the primary image's handle, checks the declared size,
 * and only then has libheif produce interleaved RGB samples. takePixels copies these into a
 * QImage, and the colours are converted last, with a profile taken from the handle. Each libheif
 * object is owned by a unique_ptr, so a Failure thrown at any step still releases it.
 */
#include "HeifReader.h"

#include "NclxColourProfile.h"
#include "PictureBuffer.h"
#include "SrgbConversion.h"
#include "WideSamples.h"
#include "page/Failure.h"

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace HeifReader {

namespace {

// These deleters let unique_ptr release libheif's objects through the library's own functions;
// unique_ptr does not call them for a null pointer, so a call that handed nothing back needs no
// special case.
struct ContextFree
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleRelease
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct NclxFree
{
    void operator()(heif_color_profile_nclx *nclx) const { heif_nclx_color_profile_free(nclx); }
};
struct OptionsFree
{
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};

// Turns a libheif error into an exception. The message is copied into a QString, so it does not
// depend on the library object that reported it.
void check(const heif_error &error)
{
    if (error.code != heif_error_Ok)
        throw Failure(QString::fromUtf8(error.message));
}

// An embedded ICC profile is returned as stored; otherwise one is built from the nclx description.
// An empty array means neither could be had. An embedded profile that is empty or cannot be read
// ends the search without trying nclx.
QByteArray iccProfile(const heif_image_handle *handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
        if (profile.isEmpty() || heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
            return QByteArray();
        return profile;
    }
    heif_color_profile_nclx *nclx = nullptr;
    const bool described = heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok;
    // The library may hand out a description with its failure, too.
    const std::unique_ptr<heif_color_profile_nclx, NclxFree> owned(nclx);
    if (!described || nclx == nullptr)
        return QByteArray();
    const NclxColourProfile::Description description{
        nclx->color_primary_red_x,   nclx->color_primary_red_y,   nclx->color_primary_green_x,
        nclx->color_primary_green_y, nclx->color_primary_blue_x,  nclx->color_primary_blue_y,
        nclx->color_primary_white_x, nclx->color_primary_white_y, int(nclx->transfer_characteristics)};
    return NclxColourProfile::iccFor(description);
}

// The decoded interleaved samples as a picture of their own, 8 bits to a sample.
QImage takePixels(heif_image *decoded, bool alpha, int bits)
{
    const int width = heif_image_get_primary_width(decoded);
    const int height = heif_image_get_primary_height(decoded);
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (plane == nullptr)
        throw Failure(QStringLiteral("libheif gave no pixels"));
    QImage picture = PictureBuffer::forDeclaredSize(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // Deeper samples take two bytes each, so the stride, which libheif gives in bytes, is halved
    // to count samples.
    if (bits > 8) {
        WideSamples::fill(picture, reinterpret_cast<const quint16 *>(plane), stride / 2, bits, alpha ? 4 : 3);
        return picture;
    }
    const qsizetype rowBytes = qsizetype(width) * (alpha ? 4 : 3);
    // Rows are copied singly because libheif's stride and QImage's line length may each include
    // padding of their own.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), plane + qsizetype(y) * stride, size_t(rowBytes));
    return picture;
}

} // namespace

QImage decode(const QByteArray &data)
{
    // Loads the decoders that come as plug-ins; counted, so once is enough for the run.
    static const bool initialised = heif_init(nullptr).code == heif_error_Ok;
    Q_UNUSED(initialised);

    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        throw Failure(QStringLiteral("Out of memory"));
    // The context refers to the caller's bytes instead of copying them, so data must stay
    // unchanged until the context is freed at the end of this function.
    check(heif_context_read_from_memory_without_copy(context.get(), data.constData(), size_t(data.size()), nullptr));
    heif_image_handle *primary = nullptr;
    const heif_error found = heif_context_get_primary_image_handle(context.get(), &primary);
    // Ownership is taken before the error is checked, so whatever the call handed out is released
    // even when check throws. The decoded image below follows the same order.
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
    check(found);

    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle.get());
    // The size the file declares, its transforms applied, is refused before any decoding,
    // counting what libheif holds besides: the coded planes and the interleaved samples it
    // turns them into, of up to 2 bytes each, 4 to a pixel.
    const qint64 width = heif_image_handle_get_width(handle.get());
    const qint64 height = heif_image_handle_get_height(handle.get());
    const qint64 sampleBytes = bits > 8 ? 2 : 1;
    // The sample width is passed in bits: a 10-bit image counts as 16 bits per sample, an 8-bit
    // one as 8.
    PictureBuffer::checkDeclaredSize(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
                                     int(sampleBytes * 8));
    const bool wide = bits > 8;
    // The layout asked for here has to agree with what takePixels assumes: four channels with
    // alpha and three without, and two-byte samples above 8 bits.
    const heif_chroma chroma = wide ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    heif_image *decodedImage = nullptr;
    const heif_error decoding = heif_decode_image(handle.get(), &decodedImage, heif_colorspace_RGB, chroma, options.get());
    const std::unique_ptr<heif_image, ImageRelease> decoded(decodedImage);
    check(decoding);

    // For wide samples the depth is asked of the decoded image, as the number of bits used within
    // each 16-bit sample; the storage size would give the wrong scale for 10- or 12-bit values.
    QImage picture = takePixels(decoded.get(), alpha,
                                wide ? heif_image_get_bits_per_pixel_range(decoded.get(), heif_channel_interleaved) : 8);
    SrgbConversion::apply(picture, iccProfile(handle.get()), false);
    return picture;
}

} // namespace HeifReader

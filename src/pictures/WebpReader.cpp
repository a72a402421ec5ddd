/*
 * Decodes a still picture or an animation's first frame, then converts its colours and turns it.
 * decode checks the header, opens a demuxer and picks still or firstFrame by the animation flag.
 * The demuxer stays open past the decoding, because the colour profile and the orientation are
 * read from its chunks afterwards. Failures of libwebp end in a thrown Failure.
 */
#include "WebpReader.h"

#include "ExifOrientation.h"
#include "PictureBuffer.h"
#include "SrgbConversion.h"
#include "page/Failure.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

namespace WebpReader {

namespace {

struct DemuxerDelete
{
    void operator()(WebPDemuxer *demuxer) const { WebPDemuxDelete(demuxer); }
};
struct AnimationDecoderDelete
{
    void operator()(WebPAnimDecoder *decoder) const { WebPAnimDecoderDelete(decoder); }
};

// Turns a libwebp status into a message for the user; statuses without a case of their own share
// the last one.
[[noreturn]] void refuse(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        throw Failure(QStringLiteral("Out of memory"));
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        throw Failure(QStringLiteral("The WebP data uses a feature libwebp does not support"));
    case VP8_STATUS_NOT_ENOUGH_DATA:
        throw Failure(QStringLiteral("The WebP data ends early"));
    default:
        throw Failure(QStringLiteral("The data is not WebP or is damaged"));
    }
}

// Returns the contents of the first chunk with this name (libwebp counts from 1), or an empty
// array if there is none. The contents are copied, so they stay valid after the iterator and the
// demuxer are gone.
QByteArray chunk(const WebPDemuxer *demuxer, const char *fourCc)
{
    WebPChunkIterator iterator;
    if (!WebPDemuxGetChunk(demuxer, fourCc, 1, &iterator))
        return QByteArray();
    QByteArray contents(reinterpret_cast<const char *>(iterator.chunk.bytes), qsizetype(iterator.chunk.size));
    WebPDemuxReleaseChunkIterator(&iterator);
    return contents;
}

QImage firstFrame(const WebPData &webp, int width, int height)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        throw Failure(QStringLiteral("Out of memory"));
    options.color_mode = MODE_RGBA;
    options.use_threads = 1;
    const std::unique_ptr<WebPAnimDecoder, AnimationDecoderDelete> decoder(WebPAnimDecoderNew(&webp, &options));
    // The canvas belongs to the decoder and goes with it, so its pixels are copied into the
    // picture before returning.
    uint8_t *canvas = nullptr;
    int timestamp = 0;
    if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
        refuse(VP8_STATUS_BITSTREAM_ERROR);
    QImage picture = PictureBuffer::forDeclaredSize(width, height, QImage::Format_RGBA8888, 8);
    // Canvas rows are width * 4 bytes apart, with no padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), canvas + qsizetype(y) * width * 4, size_t(width) * 4);
    return picture;
}

QImage still(const QByteArray &data, const WebPBitstreamFeatures &features)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw Failure(QStringLiteral("Out of memory"));
    QImage picture = PictureBuffer::forDeclaredSize(features.width, features.height,
                                                    features.has_alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    config.options.use_threads = 1;
    // Decoded straight into the picture's own rows.
    config.output.colorspace = features.has_alpha ? MODE_RGBA : MODE_RGB;
    // libwebp writes into the picture's memory and does not own it, so WebPFreeDecBuffer leaves
    // the pixels alone. The stride includes QImage's padding: 5 RGB pixels take 16 bytes a row.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.bits();
    config.output.u.RGBA.stride = int(picture.bytesPerLine());
    config.output.u.RGBA.size = size_t(picture.sizeInBytes());
    const VP8StatusCode status =
        WebPDecode(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()), &config);
    // Called before the status is checked, so it runs on failure as well.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        refuse(status);
    return picture;
}

} // namespace

QImage decode(const QByteArray &data)
{
    WebPBitstreamFeatures features;
    const VP8StatusCode status =
        WebPGetFeatures(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()), &features);
    if (status != VP8_STATUS_OK)
        refuse(status);
    // Neither this nor the demuxer copies the file; both point into data, which must stay
    // unchanged meanwhile.
    const WebPData webp{reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size())};
    const std::unique_ptr<WebPDemuxer, DemuxerDelete> demuxer(WebPDemux(&webp));
    if (!demuxer)
        refuse(VP8_STATUS_BITSTREAM_ERROR);

    QImage picture;
    // The size is checked ahead of firstFrame because the animation decoder allocates its canvases
    // when it is created, before the picture exists.
    if (features.has_animation) {
        const int width = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH));
        const int height = int(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT));
        // The animation decoder keeps a canvas and the frame before it.
        PictureBuffer::checkDeclaredSize(width, height, QImage::Format_RGBA8888, 8);
        picture = firstFrame(webp, width, height);
    } else {
        picture = still(data, features);
    }
    // WebP pixels are decoded as RGB, so greyData is false and only an RGB profile converts them.
    // Without an ICCP chunk the profile is empty and the colours stay.
    SrgbConversion::apply(picture, chunk(demuxer.get(), "ICCP"), false);
    return ExifOrientation::upright(std::move(picture), ExifOrientation::of(chunk(demuxer.get(), "EXIF")));
}

} // namespace WebpReader

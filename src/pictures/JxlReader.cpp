// SPDX-License-Identifier: GPL-3.0-or-later
#include "JxlReader.h"

#include "PictureBuffer.h"
#include "SrgbConversion.h"
#include "page/Failure.h"

#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>
#include <jxl/version.h>

#include <memory>

namespace JxlReader {

namespace {

// Decodes JPEG XL data through libjxl's event loop. decode() answers each event as it comes: the
// basic info sizes the picture, the colour event may ask for sRGB output, the buffer request
// records the samples' profile and lends the picture's memory, and the finished image is converted
// and returned. Each step relies on what earlier ones left in info, format, picture and profile. A
// status outside that path ends in a Failure.
struct DecoderDestroy
{
    void operator()(JxlDecoder *decoder) const { JxlDecoderDestroy(decoder); }
};
// The runner is an opaque void pointer in libjxl, so its unique_ptr needs a deleter that knows the
// right call.
struct RunnerDestroy
{
    void operator()(void *runner) const { JxlResizableParallelRunnerDestroy(runner); }
};

#if JPEGXL_NUMERIC_VERSION < JPEGXL_COMPUTE_NUMERIC_VERSION(0, 9, 0)
// Before 0.9 the profile queries took a pixel format that they did not use.
#define JXL_UNUSED_FORMAT nullptr,
#else
#define JXL_UNUSED_FORMAT
#endif

// For calls where anything but success is an error. The results of JxlDecoderProcessInput do not
// go through it, because there most statuses are events.
void check(JxlDecoderStatus status)
{
    if (status != JXL_DEC_SUCCESS)
        throw Failure(QStringLiteral("The JPEG XL data is damaged"));
}

// Grey is not matched even with sRGB's transfer function, so a grey picture goes on to the ICC
// query in profileOfSamples.
bool isSrgb(const JxlColorEncoding &encoding)
{
    return encoding.color_space == JXL_COLOR_SPACE_RGB && encoding.white_point == JXL_WHITE_POINT_D65
        && encoding.primaries == JXL_PRIMARIES_SRGB && encoding.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

// The profile the decoded samples are in; empty when they are sRGB already.
QByteArray profileOfSamples(const JxlDecoder *decoder)
{
    // Filled only when the query succeeds, hence the order of the two conditions below.
    JxlColorEncoding encoding;
    if (JxlDecoderGetColorAsEncodedProfile(decoder, JXL_UNUSED_FORMAT JXL_COLOR_PROFILE_TARGET_DATA, &encoding)
            == JXL_DEC_SUCCESS
        && isSrgb(encoding))
        return QByteArray();
    // The size is asked first, then the bytes. If either query fails the result is empty, which
    // the caller cannot tell from samples that are sRGB already.
    size_t size = 0;
    if (JxlDecoderGetICCProfileSize(decoder, JXL_UNUSED_FORMAT JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS)
        return QByteArray();
    QByteArray profile(qsizetype(size), Qt::Uninitialized);
    if (JxlDecoderGetColorAsICCProfile(decoder, JXL_UNUSED_FORMAT JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t *>(profile.data()), size)
        != JXL_DEC_SUCCESS)
        return QByteArray();
    return profile;
}

} // namespace

QImage decode(const QByteArray &data)
{
    const std::unique_ptr<JxlDecoder, DecoderDestroy> decoder(JxlDecoderCreate(nullptr));
    const std::unique_ptr<void, RunnerDestroy> runner(JxlResizableParallelRunnerCreate(nullptr));
    if (!decoder || !runner)
        throw Failure(QStringLiteral("Out of memory"));
    check(JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()));
    // Must come before the first JxlDecoderProcessInput. The request for an output buffer is not
    // subscribed to: it comes as part of decoding the full image.
    check(JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE));
    // The decoder keeps a pointer to the bytes, not a copy, so data has to stay unchanged until
    // the loop ends.
    check(JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size())));
    // Tells the decoder that this one block is the whole input.
    JxlDecoderCloseInput(decoder.get());

    JxlBasicInfo info{};
    // The alignment of 4 pads each row as QImage does: 5 RGB pixels are 15 bytes and take 16 in
    // both. The channel count is settled by the basic info.
    JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    QImage picture;
    QByteArray profile;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO: {
            check(JxlDecoderGetBasicInfo(decoder.get(), &info));
            // The size is given as stored; orientations 5 to 8 turn it a quarter.
            const bool turned = info.orientation >= JXL_ORIENT_TRANSPOSE;
            // A stored 4000 x 3000 with orientation 6 gives a picture 3000 wide and 4000 high,
            // matching the upright pixels the library writes.
            const qint64 width = turned ? info.ysize : info.xsize;
            const qint64 height = turned ? info.xsize : info.ysize;
            const bool alpha = info.alpha_bits > 0;
            // Has to agree with the QImage format chosen below, or rows would be written at the
            // wrong width. With alpha the size check counts 4 x 4 = 16 working bytes per pixel,
            // without it 12.
            format.num_channels = alpha ? 4 : 3;
            // libjxl decodes into planes of 32-bit floating-point samples, one per channel.
            picture = PictureBuffer::forDeclaredSize(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
                                                     int(4 * format.num_channels));
            // The size is known only now, so the number of threads can be fitted to it.
            JxlResizableParallelRunnerSetThreads(runner.get(),
                                                 JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            break;
        }
        case JXL_DEC_COLOR_ENCODING:
            if (!info.uses_original_profile) {
                // Coded in JPEG XL's own colour space, which the library turns into any.
                const JxlColorEncoding srgb{JXL_COLOR_SPACE_RGB, JXL_WHITE_POINT_D65, {}, JXL_PRIMARIES_SRGB, {}, {}, {},
                                            JXL_TRANSFER_FUNCTION_SRGB, 0, JXL_RENDERING_INTENT_PERCEPTUAL};
                // The result can go unchecked because profileOfSamples later asks which colours
                // the samples really come in.
                JxlDecoderSetPreferredColorProfile(decoder.get(), &srgb);
            }
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
            // Asked only after any preferred profile was set, since that changes the answer.
            profile = profileOfSamples(decoder.get());
            // The library writes into this memory during the following calls, so picture must not
            // be replaced or resized before the full image event.
            check(JxlDecoderSetImageOutBuffer(decoder.get(), &format, picture.bits(), size_t(picture.sizeInBytes())));
            break;
        case JXL_DEC_FULL_IMAGE:
            // An animation's first frame is all the page takes.
            SrgbConversion::apply(picture, profile, info.num_color_channels == 1);
            return picture;
        case JXL_DEC_NEED_MORE_INPUT:
            throw Failure(QStringLiteral("The JPEG XL data ends early"));
        // The end of the data was reached without a full image, as that event would have returned.
        case JXL_DEC_SUCCESS:
            throw Failure(QStringLiteral("The JPEG XL data holds no picture"));
        default:
            throw Failure(QStringLiteral("The data is not JPEG XL or is damaged"));
        }
    }
}

} // namespace JxlReader

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureCompression.h"

#include "ExtensionRule.h"
#include "PictureSizeLimit.h"
#include "RegularFile.h"
#include "TiffReader.h"
#include "page/Failure.h"

#include <jxl/decode.h>
#include <webp/decode.h>

#include <memory>

namespace PictureCompression {

namespace {

// Lets the unique_ptr in isLossyJxl free the decoder on each of its return paths, the early
// failure included.
struct DecoderDestroy
{
    void operator()(JxlDecoder *decoder) const { JxlDecoderDestroy(decoder); }
};

bool isLossyWebp(const QByteArray &data)
{
    WebPBitstreamFeatures features;
    // Reads the header alone, without decoding pixels. Data it can't parse gives false, and format
    // 0 counts as lossy.
    return WebPGetFeatures(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()), &features)
            == VP8_STATUS_OK
        && features.format != 2; // 2: lossless, 1: lossy, 0: frames of both kinds
}

bool isLossyJxl(const QByteArray &data)
{
    const std::unique_ptr<JxlDecoder, DecoderDestroy> decoder(JxlDecoderCreate(nullptr));
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()))
            != JXL_DEC_SUCCESS)
        return false;
    // Marks the data as complete, so that a truncated file ends in failure instead of a wait for
    // more bytes.
    JxlDecoderCloseInput(decoder.get());
    JxlBasicInfo info;
    // Basic info is the one event subscribed to, so processing stops there, before any pixels; any
    // other status gives false.
    return JxlDecoderProcessInput(decoder.get()) == JXL_DEC_BASIC_INFO
        && JxlDecoderGetBasicInfo(decoder.get(), &info) == JXL_DEC_SUCCESS && !info.uses_original_profile;
}

} // namespace

bool isLossy(const QString &path)
{
    using ExtensionRule::PictureType;
    const PictureType type = ExtensionRule::typeOf(ExtensionRule::choiceFor(path));
    if (type == PictureType::Heif)
        return true;
    // BMP, PNG and JPEG leave here without the file being opened.
    if (type != PictureType::WebP && type != PictureType::JpegXl && type != PictureType::Tiff)
        return false;
    QByteArray data;
    try {
        data = RegularFile::read(path, PictureSizeLimit::maxDecodedBytes);
    } catch (const Failure &) {
        // A Failure from reading, such as for a missing file, a pipe or one over the size limit,
        // means "not lossy" here instead of reaching the caller.
        return false;
    }
    switch (type) {
    case PictureType::WebP: return isLossyWebp(data);
    case PictureType::Tiff: return TiffReader::codedWithLoss(data);
    // Only JPEG XL can arrive here, the test above having let three types through.
    default: return isLossyJxl(data);
    }
}

} // namespace PictureCompression

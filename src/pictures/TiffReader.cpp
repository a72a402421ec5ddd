// SPDX-License-Identifier: GPL-3.0-or-later
#include "TiffReader.h"

#include "ExifOrientation.h"
#include "PictureBuffer.h"
#include "PictureSizeLimit.h"
#include "SrgbConversion.h"
#include "page/Failure.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstring>
#include <memory>

namespace TiffReader {

namespace {

// The file's bytes as libtiff reads them, and the first error it reports.
struct Source
{
    // Held by reference, so the caller's bytes must outlive the TIFF opened on them.
    const QByteArray &data;
    toff_t position = 0;
    QString error;
};

// Gives libtiff up to size bytes from the current position and moves past them. Near the end it
// gives fewer: with 100 bytes of data and the position at 90, a request for 20 yields 10. With the
// position at 150, qMin takes 100 instead, so left is 0 rather than a wrapped unsigned number.
tsize_t readBytes(thandle_t handle, tdata_t buffer, tsize_t size)
{
    auto *source = static_cast<Source *>(handle);
    const toff_t left = toff_t(source->data.size()) - qMin(source->position, toff_t(source->data.size()));
    const toff_t count = qMin(toff_t(size), left);
    std::memcpy(buffer, source->data.constData() + source->position, size_t(count));
    source->position += count;
    return tsize_t(count);
}

tsize_t refuseWrite(thandle_t, tdata_t, tsize_t)
{
    return -1;
}

// A whence other than SEEK_CUR or SEEK_END counts from the start. The position is not held to the
// data's size: one past the end is accepted here, and the next read returns 0 bytes.
toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    auto *source = static_cast<Source *>(handle);
    const toff_t base = whence == SEEK_CUR ? source->position : whence == SEEK_END ? toff_t(source->data.size()) : 0;
    source->position = base + offset;
    return source->position;
}

// The bytes belong to the caller, so closing the TIFF has nothing to release here.
int closeNothing(thandle_t)
{
    return 0;
}

toff_t sizeOf(thandle_t handle)
{
    return toff_t(static_cast<Source *>(handle)->data.size());
}

// Keeps the first message for refuse to throw and drops the later ones. A text longer than 511
// bytes is cut to fit the buffer.
int keepError(TIFF *, void *handle, const char *module, const char *format, va_list arguments)
{
    auto *source = static_cast<Source *>(handle);
    if (source->error.isEmpty()) {
        char message[512];
        std::vsnprintf(message, sizeof message, format, arguments);
        source->error = module ? QStringLiteral("%1: %2").arg(QString::fromUtf8(module), QString::fromUtf8(message))
                               : QString::fromUtf8(message);
    }
    // Nonzero tells libtiff the error is dealt with, so its global handler does not report it too.
    return 1;
}

int dropWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

struct OptionsFree
{
    void operator()(TIFFOpenOptions *options) const { TIFFOpenOptionsFree(options); }
};
struct TiffClose
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};

// Prefers the message libtiff gave through keepError; otherwise is the text for a failure it
// reported nothing about.
[[noreturn]] void refuse(const Source &source, const char *otherwise)
{
    throw Failure(source.error.isEmpty() ? QString::fromUtf8(otherwise) : source.error);
}

// Decodes the picture with its rows as stored, first row first; the orientation is
// applied afterwards, for all eight cases alike.
QImage decodeAsStored(TIFF *tiff, Source &source)
{
    char message[1024] = {};
    // This call and the next write their reason into message, so it is thrown directly instead of
    // through refuse.
    if (!TIFFRGBAImageOK(tiff, message))
        throw Failure(QString::fromUtf8(message));
    TIFFRGBAImage image;
    if (!TIFFRGBAImageBegin(&image, tiff, 0, message))
        throw Failure(QString::fromUtf8(message));
    // Set up only once TIFFRGBAImageBegin has succeeded; it then releases the image's state on
    // every way out, a throw included.
    std::unique_ptr<TIFFRGBAImage, void (*)(TIFFRGBAImage *)> end(&image, TIFFRGBAImageEnd);
    // With the wanted and the stored orientation equal, libtiff flips nothing. Left to the file's
    // tag it could flip the rows itself, and ExifOrientation::upright would then turn them a
    // second time.
    image.req_orientation = ORIENTATION_TOPLEFT;
    image.orientation = ORIENTATION_TOPLEFT;
    // libtiff's RGBA interface delivers colours already multiplied by alpha, hence the
    // premultiplied format to receive them.
    const bool alpha = image.alpha != 0;
    // Pixels of four bytes need no padding, so the picture's rows are the raster libtiff fills.
    QImage picture = PictureBuffer::forDeclaredSize(image.width, image.height,
                                                    alpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888);
    if (!TIFFRGBAImageGet(&image, reinterpret_cast<uint32_t *>(picture.bits()), image.width, image.height))
        refuse(source, "The TIFF data is damaged");
    // The colour conversion works on colours as they are, not multiplied by their alpha.
    if (alpha)
        picture.convertTo(QImage::Format_RGBA8888);
    return picture;
}

// The file opened at its first picture, its errors kept in source; fails with the first.
std::unique_ptr<TIFF, TiffClose> opened(Source &source)
{
    // Needed only while opening: libtiff copies the settings into the TIFF, so they may be freed
    // on return. The source is different: the TIFF keeps its address, so it must stay in place
    // until the TIFF is closed.
    const std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options)
        throw Failure(QStringLiteral("Out of memory"));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepError, &source);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), dropWarning, nullptr);
    // Caps any single allocation libtiff makes, so sizes claimed in a small file cannot demand
    // unlimited memory.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(PictureSizeLimit::maxDecodedBytes));
    // "m": no mapping; the bytes are in memory already.
    std::unique_ptr<TIFF, TiffClose> tiff(TIFFClientOpenExt("picture", "rm", &source, readBytes, refuseWrite, seekTo,
                                                            closeNothing, sizeOf, nullptr, nullptr, options.get()));
    if (!tiff)
        refuse(source, "The data is not TIFF");
    return tiff;
}

} // namespace

// Reads the tags of the first picture without decoding its pixels. Any Failure from opening
// becomes false.
bool codedWithLoss(const QByteArray &data)
{
    Source source{data, 0, {}};
    try {
        const std::unique_ptr<TIFF, TiffClose> tiff = opened(source);
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
        return compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG;
    } catch (const Failure &) {
        return false;
    }
}

QImage decode(const QByteArray &data)
{
    Source source{data, 0, {}};
    const std::unique_ptr<TIFF, TiffClose> tiff = opened(source);

    // The size comes from the tags alone, so a picture that is too large is refused before its
    // pixels are decoded.
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    PictureBuffer::checkDeclaredSize(width, height, QImage::Format_RGBA8888);
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    QByteArray profile;
    uint32_t profileSize = 0;
    void *profileBytes = nullptr;
    // The bytes belong to libtiff and go when the TIFF is closed; the QByteArray is a copy of
    // them.
    if (TIFFGetField(tiff.get(), TIFFTAG_ICCPROFILE, &profileSize, &profileBytes) && profileBytes != nullptr)
        profile = QByteArray(static_cast<const char *>(profileBytes), qsizetype(profileSize));

    // Greys of black at zero are what a grey profile describes.
    uint16_t photometric = PHOTOMETRIC_RGB;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    QImage picture = decodeAsStored(tiff.get(), source);
    // Greys stored with white at zero pass false here, so a grey profile leaves them as they are.
    SrgbConversion::apply(picture, profile, photometric == PHOTOMETRIC_MINISBLACK);
    return ExifOrientation::upright(std::move(picture), orientation);
}

} // namespace TiffReader

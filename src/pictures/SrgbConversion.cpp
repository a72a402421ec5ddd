// SPDX-License-Identifier: GPL-3.0-or-later
#include "SrgbConversion.h"

#include "RowBands.h"

#include <lcms2.h>

#include <memory>

namespace {

struct ProfileClose
{
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileClose>;

struct TransformRelease
{
    void operator()(void *transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformRelease>;

// From the embedded profile to sRGB, reading inputFormat and writing outputFormat;
// none when the profile is not one for inputSpace or the engine cannot join the two.
Transform toSrgb(const QByteArray &iccProfile, cmsColorSpaceSignature inputSpace,
                 cmsUInt32Number inputFormat, cmsUInt32Number outputFormat, cmsUInt32Number flags = 0)
{
    const Profile embedded(cmsOpenProfileFromMem(iccProfile.constData(),
                                                 cmsUInt32Number(iccProfile.size())));
    if (!embedded || cmsGetColorSpace(embedded.get()) != inputSpace)
        return nullptr;
    const Profile srgb(cmsCreate_sRGBProfile());
    if (!srgb)
        return nullptr;
    // The engine's 8-bit transforms join the two profiles into one table sampled on a
    // coarse grid; a profile made of curves and a matrix it joins exactly, but one built
    // from lookup tables comes out tens of levels off where its own grid bends. Such a
    // profile is evaluated for every pixel at full precision.
    // Greys only ever convert a table of their 256 values, which full precision costs
    // nothing; joined, a steep curve near black came out five levels off.
    if (!cmsIsMatrixShaper(embedded.get()) || cmsIsCLUT(embedded.get(), INTENT_PERCEPTUAL, LCMS_USED_AS_INPUT)
        || inputSpace == cmsSigGrayData)
        flags |= cmsFLAGS_NOOPTIMIZE;
    // Threads share the transform: its cache of the last pixel would be written by all.
    return Transform(cmsCreateTransform(embedded.get(), inputFormat, srgb.get(), outputFormat,
                                        INTENT_PERCEPTUAL, flags | cmsFLAGS_NOCACHE));
}

void convertPixels(QImage &picture, const Transform &transform)
{
    const auto stride = cmsUInt32Number(picture.bytesPerLine());
    uchar *const bits = picture.bits();
    const auto width = cmsUInt32Number(picture.width());
    RowBands::run(picture.height(), [&](int first, int end) {
        uchar *const rows = bits + qsizetype(first) * stride;
        cmsDoTransformLineStride(transform.get(), rows, rows, width, cmsUInt32Number(end - first), stride, stride, 0, 0);
    });
}

void convertColourTable(QImage &picture, const Transform &transform)
{
    QList<QRgb> table = picture.colorTable();
    for (QRgb &colour : table) {
        const uchar in[3] = {uchar(qRed(colour)), uchar(qGreen(colour)), uchar(qBlue(colour))};
        uchar out[3];
        cmsDoTransform(transform.get(), in, out, 1);
        colour = qRgb(out[0], out[1], out[2]);
    }
    picture.setColorTable(table);
}

// Greys spread over the three channels are converted through a table of the 256 greys'
// colours, converted as a grey picture's colour table is.
void convertGreyPixels(QImage &picture, const Transform &greys)
{
    QImage ramp(256, 1, QImage::Format_Indexed8);
    QList<QRgb> table(256);
    for (int grey = 0; grey < 256; ++grey)
        table[grey] = qRgb(grey, grey, grey);
    ramp.setColorTable(table);
    convertColourTable(ramp, greys);
    const QList<QRgb> colours = ramp.colorTable();
    const QImage::Format format = picture.format();
    for (int y = 0; y < picture.height(); ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (format == QImage::Format_RGB32) {
                auto *word = reinterpret_cast<QRgb *>(row) + x;
                *word = colours[qRed(*word)];
                continue;
            }
            // RGB888, RGBX8888 and RGBA8888 start each pixel with red, green and blue bytes.
            uchar *pixel = row + x * (format == QImage::Format_RGB888 ? 3 : 4);
            const QRgb colour = colours[pixel[0]];
            pixel[0] = uchar(qRed(colour));
            pixel[1] = uchar(qGreen(colour));
            pixel[2] = uchar(qBlue(colour));
        }
    }
}

} // namespace

void SrgbConversion::apply(QImage &picture, const QByteArray &iccProfile, bool greyData)
{
    if (iccProfile.isEmpty() || picture.isNull())
        return;
    const bool indexed = picture.format() == QImage::Format_Indexed8;
    if (greyData && !indexed) {
        if (const Transform greys = toSrgb(iccProfile, cmsSigGrayData, TYPE_GRAY_8, TYPE_RGB_8)) {
            convertGreyPixels(picture, greys);
            return;
        }
    }
    Transform transform;
    if (greyData && indexed) {
        // A grey picture's table holds its greys; each entry's red is its grey.
        transform = toSrgb(iccProfile, cmsSigGrayData, TYPE_GRAY_8, TYPE_RGB_8);
    } else if (indexed || picture.format() == QImage::Format_RGB888) {
        transform = toSrgb(iccProfile, cmsSigRgbData, TYPE_RGB_8, TYPE_RGB_8);
    } else if (picture.format() == QImage::Format_RGBA8888 || picture.format() == QImage::Format_RGBX8888) {
        transform = toSrgb(iccProfile, cmsSigRgbData, TYPE_RGBA_8, TYPE_RGBA_8, cmsFLAGS_COPY_ALPHA);
    } else if (picture.format() == QImage::Format_RGB32) {
        // 0xffRRGGBB words, the 0xff kept as it is.
        constexpr cmsUInt32Number words = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;
        transform = toSrgb(iccProfile, cmsSigRgbData, words, words, cmsFLAGS_COPY_ALPHA);
    }
    if (!transform)
        return;
    if (indexed)
        convertColourTable(picture, transform);
    else
        convertPixels(picture, transform);
}

std::optional<SrgbConversion::RgbRows> SrgbConversion::forRgbRows(const QByteArray &iccProfile)
{
    if (iccProfile.isEmpty())
        return std::nullopt;
    Transform transform = toSrgb(iccProfile, cmsSigRgbData, TYPE_RGB_8, TYPE_RGB_8);
    if (!transform)
        return std::nullopt;
    return RgbRows(std::shared_ptr<void>(transform.release(), TransformRelease()));
}

void SrgbConversion::RgbRows::convert(uchar *rows, int width, int count, qsizetype stride) const
{
    cmsDoTransformLineStride(m_transform.get(), rows, rows, cmsUInt32Number(width), cmsUInt32Number(count),
                             cmsUInt32Number(stride), cmsUInt32Number(stride), 0, 0);
}

bool SrgbConversion::converts(const QByteArray &iccProfile, bool greyData)
{
    return greyData ? bool(toSrgb(iccProfile, cmsSigGrayData, TYPE_GRAY_8, TYPE_RGB_8))
                    : bool(toSrgb(iccProfile, cmsSigRgbData, TYPE_RGB_8, TYPE_RGB_8));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoRecoding.h"

#include "pictures/JpegWriter.h"

namespace PhotoRecoding {

namespace {

// What an image's dictionary, or the form's that draws it, adds to the page.
constexpr qint64 objectBytes = 512;

} // namespace

QByteArray jpegWithin(const QImage &photo, qint64 budgetBytes)
{
    QByteArray best = JpegWriter::encodePhoto(photo, finestQuality, true);
    if (best.size() <= budgetBytes)
        return best;
    const auto at = [&](int quality) { return JpegWriter::encodePhoto(photo, quality, false); };
    best = at(finestQuality);
    if (best.size() <= budgetBytes)
        return best;
    best = at(coarsestQuality);
    if (best.size() > budgetBytes)
        return best;
    // The data grows with the quality: bisect between one that fits and one that does not.
    int fits = coarsestQuality;
    int tooLarge = finestQuality;
    while (tooLarge - fits > 1) {
        const int middle = (fits + tooLarge) / 2;
        QByteArray data = at(middle);
        if (data.size() <= budgetBytes) {
            fits = middle;
            best = std::move(data);
        } else {
            tooLarge = middle;
        }
    }
    return best;
}

std::optional<PdfJpegPicture> pdfPictureWithin(const QImage &photo, qint64 budgetBytes)
{
    if (!photo.hasAlphaChannel())
        return PdfJpegPicture::fromData(jpegWithin(photo, budgetBytes - 2 * objectBytes));
    const qint64 dataBudget = budgetBytes - 3 * objectBytes;
    PdfSoftMask mask = PdfSoftMask::lossless(photo);
    if (mask.bytes() > dataBudget / 2)
        mask = PdfSoftMask::jpegCoded(jpegWithin(PdfSoftMask::alphaAsGrey(photo), dataBudget / 4), photo.size());
    const qint64 coloursBudget = dataBudget - mask.bytes();
    // JPEG takes the colours themselves, not weighted by their alpha.
    return PdfJpegPicture::fromData(jpegWithin(photo.convertToFormat(QImage::Format_ARGB32), coloursBudget),
                                    std::move(mask));
}

} // namespace PhotoRecoding

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoRecoding.h"

#include "pictures/JpegWriter.h"

namespace PhotoRecoding {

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

} // namespace PhotoRecoding

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfSoftMask.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include <cstdlib>
#include <memory>
#include <new>

#include <zlib.h>

namespace {

// PNG's predictor from the left, above and above left neighbours.
uchar paeth(int left, int above, int aboveLeft)
{
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft)
        return uchar(left);
    return uchar(toAbove <= toAboveLeft ? above : aboveLeft);
}

// The rows as PNG filters them, each after its filter's number: of the four that look
// at neighbours, the one whose differences are smallest, as PNG's writers choose. A
// mask's smooth edges and gradients then deflate to a small part of their size.
QByteArray predicted(const QImage &alpha)
{
    const int width = alpha.width();
    QByteArray rows;
    rows.reserve((qsizetype(width) + 1) * alpha.height());
    const QByteArray zeros(width, '\0');
    QByteArray candidate(width, '\0');
    QByteArray best;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *row = alpha.constScanLine(y);
        const uchar *above = y > 0 ? alpha.constScanLine(y - 1) : reinterpret_cast<const uchar *>(zeros.constData());
        qint64 bestCost = -1;
        int bestFilter = 0;
        for (int filter = 1; filter <= 4; ++filter) {
            qint64 cost = 0;
            for (int x = 0; x < width; ++x) {
                const int left = x > 0 ? row[x - 1] : 0;
                const int aboveLeft = x > 0 ? above[x - 1] : 0;
                const int prediction = filter == 1 ? left
                    : filter == 2                  ? above[x]
                    : filter == 3                  ? (left + above[x]) / 2
                                                   : paeth(left, above[x], aboveLeft);
                const auto difference = static_cast<signed char>(uchar(row[x] - prediction));
                candidate[x] = char(difference);
                cost += std::abs(int(difference));
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
                best = candidate;
            }
        }
        rows.append(char(bestFilter));
        rows.append(best);
    }
    return rows;
}

QByteArray deflated(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray output(qsizetype(size), Qt::Uninitialized);
    // A mask is mostly smooth or flat: the best compression costs little more time.
    if (compress2(reinterpret_cast<Bytef *>(output.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
                  uLong(bytes.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw std::bad_alloc(); // its one failure, with room enough for the output
    output.resize(qsizetype(size));
    return output;
}

// PDF's samples run on from row to row, without the image's row padding.
QByteArray packed(const QImage &alpha)
{
    QByteArray samples;
    samples.reserve(qsizetype(alpha.width()) * alpha.height());
    for (int y = 0; y < alpha.height(); ++y)
        samples.append(reinterpret_cast<const char *>(alpha.constScanLine(y)), alpha.width());
    return samples;
}

} // namespace

PdfSoftMask PdfSoftMask::lossless(const QImage &picture)
{
    const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
    // Lossy codecs leave noise in the alpha that the filters make larger, not smaller.
    QByteArray plain = deflated(packed(alpha));
    QByteArray filtered = deflated(predicted(alpha));
    if (filtered.size() < plain.size())
        return PdfSoftMask(picture.size(), std::move(filtered), Coding::DeflatedAfterPredictors);
    return PdfSoftMask(picture.size(), std::move(plain), Coding::Deflated);
}

PdfSoftMask PdfSoftMask::jpegCoded(QByteArray jpeg, QSize size)
{
    return PdfSoftMask(size, std::move(jpeg), Coding::Jpeg);
}

QImage PdfSoftMask::alphaAsGrey(const QImage &picture)
{
    QImage grey = picture.convertToFormat(QImage::Format_Alpha8);
    grey.reinterpretAsFormat(QImage::Format_Grayscale8);
    return grey;
}

QPDFObjectHandle PdfSoftMask::imageIn(QPDF &pdf) const
{
    QPDFObjectHandle mask = QPDFObjectHandle::newStream(&pdf);
    QPDFObjectHandle image = QPDFObjectHandle::newDictionary();
    image.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    image.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    image.replaceKey("/Width", QPDFObjectHandle::newInteger(m_size.width()));
    image.replaceKey("/Height", QPDFObjectHandle::newInteger(m_size.height()));
    image.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    image.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
    mask.replaceDict(image);
    // The library reads the data where it lies; the mask outlives the writing.
    auto data = std::make_shared<Buffer>(reinterpret_cast<unsigned char *>(const_cast<char *>(m_data.constData())),
                                         size_t(m_data.size()));
    if (m_coding == Coding::Jpeg) {
        mask.replaceStreamData(data, QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
        return mask;
    }
    QPDFObjectHandle predictors = QPDFObjectHandle::newNull();
    if (m_coding == Coding::DeflatedAfterPredictors) {
        predictors = QPDFObjectHandle::newDictionary();
        predictors.replaceKey("/Predictor", QPDFObjectHandle::newInteger(15)); // PNG's, chosen row by row
        predictors.replaceKey("/Colors", QPDFObjectHandle::newInteger(1));
        predictors.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        predictors.replaceKey("/Columns", QPDFObjectHandle::newInteger(m_size.width()));
    }
    mask.replaceStreamData(data, QPDFObjectHandle::newName("/FlateDecode"), predictors);
    return mask;
}

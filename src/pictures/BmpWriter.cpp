/*
 * Writes a picture as a bottom-up BMP, one row at a time. The write first settles on one of two
 * pixel layouts, since bit depth and row length follow from it, then sends the headers built by
 * headersFor and after them the rows from the picture's last to its first. Everything goes out
 * through writeAll, so a failed write ends the job with an exception and leaves the device holding
 * what was written so far.
 */
#include "BmpWriter.h"

#include "page/Failure.h"

#include <QIODevice>
#include <QImage>
#include <QtEndian>
#include <cmath>

namespace {

constexpr int headersSize = 14 + 40;

// The header offsets are not all multiples of the value's size, so the bytes are copied in rather
// than stored through an integer pointer.
void put16(char *at, quint16 value)
{
    qToLittleEndian(value, at);
}

void put32(char *at, quint32 value)
{
    qToLittleEndian(value, at);
}

void writeAll(QIODevice &device, const char *data, qint64 size)
{
    // A short count is a failure just like -1; the rest is not retried.
    if (device.write(data, size) != size)
        throw Failure(QStringLiteral("Stream write error"));
}

QByteArray headersFor(const QImage &picture, int bitsPerPixel, quint32 rowBytes, std::optional<int> dotsPerInch)
{
    const quint32 imageSize = rowBytes * quint32(picture.height());
    QByteArray headers(headersSize, '\0');
    char *at = headers.data();
    at[0] = 'B';
    at[1] = 'M';
    put32(at + 2, headersSize + imageSize);
    put32(at + 10, headersSize);
    put32(at + 14, 40);
    put32(at + 18, quint32(picture.width()));
    // A positive height declares the rows bottom-up, which the row loop in write must match.
    put32(at + 22, quint32(picture.height()));
    put16(at + 26, 1);
    put16(at + 28, quint16(bitsPerPixel));
    put32(at + 34, imageSize);
    if (dotsPerInch) {
        // An inch is 0.0254 m, so 96 dots per inch give 3779.53, rounded to 3780.
        const auto pixelsPerMetre = quint32(std::lround(*dotsPerInch / 0.0254));
        put32(at + 38, pixelsPerMetre);
        put32(at + 42, pixelsPerMetre);
    }
    return headers;
}

} // namespace

void BmpWriter::write(const QImage &pagePicture, QIODevice &device, std::optional<int> dotsPerInch)
{
    const bool twentyFourBit = pagePicture.format() == QImage::Format_RGB888;
    const QImage picture = twentyFourBit ? pagePicture
                                         : pagePicture.convertToFormat(QImage::Format_RGB32);
    const int bitsPerPixel = twentyFourBit ? 24 : 32;
    const qsizetype width = picture.width();
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes, stored as
    // 16. At 32 bits nothing is added.
    const qsizetype rowBytes = (width * bitsPerPixel / 8 + 3) / 4 * 4;

    const QByteArray headers = headersFor(picture, bitsPerPixel, quint32(rowBytes), dotsPerInch);
    writeAll(device, headers.constData(), headers.size());

    QByteArray row(rowBytes, '\0'); // the padding bytes stay zero
    auto *out = reinterpret_cast<uchar *>(row.data());
    for (int y = picture.height() - 1; y >= 0; --y) {
        const uchar *in = picture.constScanLine(y);
        if (twentyFourBit) {
            for (qsizetype x = 0; x < width; ++x) {
                out[3 * x] = in[3 * x + 2];
                out[3 * x + 1] = in[3 * x + 1];
                out[3 * x + 2] = in[3 * x];
            }
        } else {
            const auto *rgb = reinterpret_cast<const QRgb *>(in);
            for (qsizetype x = 0; x < width; ++x) {
                out[4 * x] = uchar(qBlue(rgb[x]));
                out[4 * x + 1] = uchar(qGreen(rgb[x]));
                out[4 * x + 2] = uchar(qRed(rgb[x]));
                out[4 * x + 3] = 0;
            }
        }
        writeAll(device, row.constData(), rowBytes);
    }
}

/*
 * Builds a PNG file in memory from a picture turned into 8-bit RGB. The compressed rows come in
 * pieces from PngImageData, and each piece becomes a chunk, in the order given, since together
 * they form one zlib stream.
 */
#include "PngEncoder.h"

#include "PngImageData.h"
#include "page/Failure.h"

#include <QtEndian>

#include <zlib.h>

namespace PngEncoder {

namespace {

// PNG stores its numbers with the highest byte first, whatever the machine's own order.
void appendNumber(QByteArray &out, quint32 value)
{
    uchar bytes[4];
    qToBigEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 4);
}

// A chunk: its data's length, its type, the data, and the CRC of type and data.
void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendNumber(out, quint32(data.size()));
    const qsizetype typeAt = out.size();
    out.append(type, 4).append(data);
    // Taken only after the appends, which may move the array's data. The CRC leaves out the
    // length, so it starts at the type.
    const auto *checked = reinterpret_cast<const Bytef *>(out.constData() + typeAt);
    appendNumber(out, quint32(crc32_z(crc32(0, nullptr, 0), checked, size_t(4 + data.size()))));
}

} // namespace

QByteArray encode(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        throw Failure(QStringLiteral("Stream write error"));
    const std::vector<QByteArray> imageData = PngImageData::deflated(rgb);

    QByteArray header;
    appendNumber(header, quint32(rgb.width()));
    appendNumber(header, quint32(rgb.height()));
    // 8 bits per sample, RGB, deflate, the adaptive filter method, not interlaced.
    header.append("\x08\x02\x00\x00\x00", 5);
    // Signature 8, IHDR 12 + 13, pHYs 12 + 9, IEND 12; each chunk costs 12 bytes beside its data.
    // Without a pHYs chunk this reserves 21 bytes more than needed.
    qsizetype size = 8 + 25 + 21 + 12;
    for (const QByteArray &piece : imageData)
        size += 12 + piece.size();
    QByteArray png;
    png.reserve(size);
    png.append("\x89PNG\r\n\x1A\n", 8);
    appendChunk(png, "IHDR", header);
    // A picture without a resolution gets no pHYs chunk. PNG wants the chunk before the first
    // IDAT.
    if (rgb.dotsPerMeterX() > 0 && rgb.dotsPerMeterY() > 0) {
        QByteArray resolution;
        appendNumber(resolution, quint32(rgb.dotsPerMeterX()));
        appendNumber(resolution, quint32(rgb.dotsPerMeterY()));
        resolution.append('\x01'); // per metre
        appendChunk(png, "pHYs", resolution);
    }
    for (const QByteArray &piece : imageData)
        appendChunk(png, "IDAT", piece);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace PngEncoder

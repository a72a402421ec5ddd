/*
 * Assembles BMP files in memory from separately chosen fields, so that contradictory files can be
 * made as easily as good ones. The info header, masks and colour table are built first, because
 * the file header in front of them needs their length for its size and offset. Pixel data comes
 * from the caller, who can have it made from a picture as plain rows or as run-length codes. Field
 * values are written without being checked against each other.
 */
#include "CraftedBmp.h"

#include <QtEndian>

namespace {

// BMP numbers are little-endian, so the bytes are converted explicitly and come out the same on a
// big-endian host.
void append16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// Packs pixels into bytes at 4 or 8 bits, high nibble first.
QByteArray packed(const QList<uchar> &pixels, bool fourBit)
{
    QByteArray bytes;
    if (!fourBit) {
        for (uchar pixel : pixels)
            bytes.append(char(pixel));
        return bytes;
    }
    // Pixels must be below 16 here. An odd last pixel gets a zero low nibble: 1, 2, 3 become 0x12,
    // 0x30.
    for (qsizetype i = 0; i < pixels.size(); i += 2)
        bytes.append(char(pixels[i] << 4 | (i + 1 < pixels.size() ? pixels[i + 1] : 0)));
    return bytes;
}

} // namespace

QByteArray CraftedBmp::bytes() const
{
    QByteArray header;
    // The core header has 16-bit dimensions, so larger or negative values are cut to their low 16
    // bits.
    if (infoHeaderSize == 12) {
        append32(header, 12);
        append16(header, quint16(width));
        append16(header, quint16(height));
        append16(header, planes);
        append16(header, bitsPerPixel);
    } else {
        // The size is written as given, while the fields after it take 40 bytes even when it
        // claims fewer, such as 20.
        append32(header, infoHeaderSize);
        append32(header, quint32(width));
        append32(header, quint32(height));
        append16(header, planes);
        append16(header, bitsPerPixel);
        append32(header, compression);
        append32(header, quint32(pixelData.size()));
        append32(header, 0);
        append32(header, 0);
        append32(header, coloursUsed);
        append32(header, 0);
        if (infoHeaderSize > 40) {
            for (quint32 mask : masks)
                append32(header, mask);
            // Zeros fill the header up to its declared size: with 124 and four masks, 40 + 16
            // bytes are there and 68 are added.
            header.append(QByteArray(qsizetype(infoHeaderSize) - header.size(), '\0'));
        } else {
            for (quint32 mask : masks)
                append32(header, mask);
        }
    }
    for (QRgb colour : colourTable) {
        // Colour table entries are stored blue first.
        header.append(char(qBlue(colour)));
        header.append(char(qGreen(colour)));
        header.append(char(qRed(colour)));
        if (infoHeaderSize != 12)
            header.append('\0');
    }
    // The 14 bytes are the file header, which is not part of header yet. Without masks and colour
    // table the offset is 14 + 40 = 54.
    const quint32 naturalOffset = quint32(14 + header.size());
    const quint32 offset = pixelDataOffset.value_or(naturalOffset);
    // A slightly larger offset gets a real gap of zeros, 6 bytes for an offset of 60 instead of
    // 54. A far one is only claimed in the file header, so that an offset near 4 GiB does not make
    // a file of that size. A smaller one points back into the headers.
    if (offset > naturalOffset && offset - naturalOffset < 4096)
        header.append(QByteArray(offset - naturalOffset, '\0'));

    QByteArray file = magic.left(2);
    append32(file, quint32(14 + header.size() + pixelData.size()));
    append32(file, 0);
    append32(file, offset);
    return file + header + pixelData;
}

QByteArray CraftedBmp::rowsOf(const QImage &picture, int bitsPerPixel, bool topDown)
{
    const int width = picture.width();
    // Rounds the row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, which gives 4
    // units or 16 bytes.
    const qsizetype rowBytes = (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
    QByteArray rows;
    for (int i = 0; i < picture.height(); ++i) {
        const int y = topDown ? i : picture.height() - 1 - i;
        QByteArray row;
        if (bitsPerPixel <= 8) {
            // One character stands for each bit, highest bit of a pixel first, so the same loop
            // serves the depths up to 8 bits. Index 5 at 4 bits becomes "0101".
            QByteArray bits(qsizetype(width) * bitsPerPixel, '0');
            for (int x = 0; x < width; ++x)
                for (int b = 0; b < bitsPerPixel; ++b)
                    if (picture.pixelIndex(x, y) >> (bitsPerPixel - 1 - b) & 1)
                        bits[qsizetype(x) * bitsPerPixel + b] = '1';
            // A last group of fewer than 8 bits is filled on the right: "101" becomes "10100000",
            // 0xA0.
            for (qsizetype at = 0; at < bits.size(); at += 8)
                row.append(char(bits.mid(at, 8).leftJustified(8, '0').toUInt(nullptr, 2)));
        } else {
            for (int x = 0; x < width; ++x) {
                const QRgb colour = picture.pixel(x, y);
                if (bitsPerPixel == 16) {
                    // The top bit stays clear: white gives 31 in each channel, 0x7FFF.
                    append16(row, quint16((qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5
                                          | qBlue(colour) >> 3));
                    continue;
                }
                row.append(char(qBlue(colour)));
                row.append(char(qGreen(colour)));
                row.append(char(qRed(colour)));
                if (bitsPerPixel == 32)
                    row.append('\0');
            }
        }
        rows.append(row.leftJustified(rowBytes, '\0'));
    }
    return rows;
}

QByteArray CraftedBmp::runLengthEncoded(const QImage &indexed, bool fourBit)
{
    QByteArray data;
    for (int y = indexed.height() - 1; y >= 0; --y) {
        const int width = indexed.width();
        int x = 0;
        while (x < width) {
            int run = 1;
            // The count is a single byte, so a longer run is split at 255.
            while (x + run < width && run < 255 && indexed.pixelIndex(x + run, y) == indexed.pixelIndex(x, y))
                ++run;
            // Literal runs need at least 3 pixels, because 0, 1 and 2 after a zero byte are the
            // escape codes for end of line, end of bitmap and move. One or two pixels left in the
            // row are therefore written as runs.
            if (run >= 3 || width - x < 3) {
                const int count = run >= 3 ? run : width - x;
                const uchar first = uchar(indexed.pixelIndex(x, y));
                const uchar second = uchar(indexed.pixelIndex(x + (count > 1 ? 1 : 0), y));
                data.append(char(count));
                // At 4 bits a run alternates between the two nibbles, so two different pixels
                // still fit one code.
                data.append(char(fourBit ? first << 4 | second : first));
                if (!fourBit && count > 1 && first != second) {
                    // two different pixels need one run each at 8 bits
                    data[data.size() - 2] = 1;
                    data.append(char(1));
                    data.append(char(second));
                }
                x += count;
                continue;
            }
            QList<uchar> literal;
            while (x < width && literal.size() < 255) {
                int ahead = 1;
                while (x + ahead < width && ahead < 3 && indexed.pixelIndex(x + ahead, y) == indexed.pixelIndex(x, y))
                    ++ahead;
                // A literal ends where three equal pixels start, but not before it holds 3 itself.
                // The row 1 2 3 3 3 3 becomes the literal 1 2 3 and a run of three 3s.
                if (ahead >= 3 && literal.size() >= 3)
                    break;
                literal.append(uchar(indexed.pixelIndex(x, y)));
                ++x;
            }
            const QByteArray bytes = packed(literal, fourBit);
            data.append('\0');
            data.append(char(literal.size()));
            data.append(bytes);
            // Literals are padded to an even number of bytes, not pixels: 5 pixels at 4 bits take
            // 3 bytes and one of padding.
            if (bytes.size() % 2 != 0)
                data.append('\0');
        }
        data.append('\0');
        data.append('\0');
    }
    data.append('\0');
    data.append('\1');
    return data;
}

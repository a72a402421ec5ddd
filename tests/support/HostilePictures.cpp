// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostilePictures.h"

#include "SmallJpeg.h"

#include <QtEndian>

#include <algorithm>

#include <cstdlib>
#include <jpeglib.h>

namespace HostilePictures {

namespace {

QByteArray encodeGrey(bool progressive)
{
    static const unsigned char row[8] = {0, 40, 80, 120, 160, 200, 240, 255};
    return smallJpeg(8, 8, 1, JCS_GRAYSCALE, row, [progressive](jpeg_compress_struct &encoder) {
        if (progressive)
            jpeg_simple_progression(&encoder);
    });
}

// Writes the declared size into the frame header (baseline or progressive).
QByteArray declaring(QByteArray jpeg, int width, int height)
{
    qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        frame = jpeg.indexOf("\xFF\xC2");
    qToBigEndian(quint16(height), jpeg.data() + frame + 5);
    qToBigEndian(quint16(width), jpeg.data() + frame + 7);
    return jpeg;
}

void appendBig16(QByteArray &bytes, int value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xFF));
}

} // namespace

QByteArray progressiveGreyJpeg(int width, int height, int scans)
{
    const QByteArray jpeg = declaring(encodeGrey(true), width, height);
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    const qsizetype end = jpeg.size() - 2; // the end-of-image marker
    const QByteArray repeated = jpeg.mid(lastScan, end - lastScan);
    QByteArray result = jpeg.left(end);
    for (int scan = 6; scan < scans; ++scan)
        result += repeated;
    return result + jpeg.right(2);
}

QByteArray greyJpeg(int width, int height)
{
    return declaring(encodeGrey(false), width, height);
}

QByteArray jpegWithLoopingExif(int exifBytes)
{
    // Little-endian TIFF: its header, then one directory at offset 8 whose entries are
    // the orientation and then sub-directory pointers, every one back at offset 8.
    const int entries = std::max(2, (exifBytes - 8 - 2 - 4) / 12);
    QByteArray tiff("II\x2A\x00\x08\x00\x00\x00", 8);
    tiff.append(char(entries & 0xFF)).append(char(entries >> 8));
    const auto entry = [&tiff](quint16 tag, quint16 type, quint32 count, quint32 value) {
        char bytes[12];
        qToLittleEndian(tag, bytes);
        qToLittleEndian(type, bytes + 2);
        qToLittleEndian(count, bytes + 4);
        qToLittleEndian(value, bytes + 8);
        tiff.append(bytes, 12);
    };
    entry(0x0112, 3, 1, 6);
    const quint16 pointers[] = {0x8769, 0x8825, 0xA005};
    for (int i = 1; i < entries; ++i)
        entry(pointers[i % 3], 4, 1, 8);
    tiff.append("\x08\x00\x00\x00", 4); // the next directory: this one again
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;

    const QByteArray plain = encodeGrey(false);
    QByteArray marker("\xFF\xE1", 2);
    appendBig16(marker, int(app1.size()) + 2);
    return plain.left(2) + marker + app1 + plain.mid(2);
}

QByteArray runLengthBmp(int width, int height, bool fourBit)
{
    const int colours = fourBit ? 16 : 256;
    const quint32 pixelOffset = 14 + 40 + 4 * colours;
    const QByteArray data("\x00\x01", 2); // end of bitmap
    QByteArray bmp(qsizetype(pixelOffset), '\0');
    char *b = bmp.data();
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian(quint32(pixelOffset + data.size()), b + 2);
    qToLittleEndian(pixelOffset, b + 10);
    qToLittleEndian(quint32(40), b + 14);
    qToLittleEndian(qint32(width), b + 18);
    qToLittleEndian(qint32(height), b + 22);
    qToLittleEndian(quint16(1), b + 26);
    qToLittleEndian(quint16(fourBit ? 4 : 8), b + 28);
    qToLittleEndian(quint32(fourBit ? 2 : 1), b + 30);
    qToLittleEndian(quint32(data.size()), b + 34);
    for (int i = 0; i < colours; ++i)
        b[54 + 4 * i] = b[54 + 4 * i + 1] = b[54 + 4 * i + 2] = char(i);
    return bmp + data;
}

} // namespace HostilePictures

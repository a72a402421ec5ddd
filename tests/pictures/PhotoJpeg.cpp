/*
 * Makes JPEG test files by encoding a picture and splicing marker segments in behind the two-byte
 * start marker, without touching the compressed data. Segments go in at the same place each time,
 * so the one added last comes first in the file. The corner functions belong together: one paints
 * four known colours, the other reads them back as letters, which shows how a picture was turned
 * or mirrored.
 */
#include "PhotoJpeg.h"

#include "pictures/JpegWriter.h"

#include <QtEndian>

namespace PhotoJpeg {

namespace {

QByteArray marker(int code, const QByteArray &contents)
{
    QByteArray segment;
    segment.append(char(0xFF)).append(char(code));
    // The length counts its own two bytes but not the marker code: 3 bytes of contents give 5.
    // Contents must stay within 65533 bytes to fit the 16-bit field.
    const int length = int(contents.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    return segment + contents;
}

// Puts the segments right after the start-of-image marker.
QByteArray insertedAfterStart(const QByteArray &jpeg, const QByteArray &segments)
{
    return jpeg.left(2) + segments + jpeg.mid(2);
}

QChar colourLetter(QRgb colour)
{
    // JPEG is lossy, so each channel may be off by up to 39.
    const auto near = [](int value, int target) { return qAbs(value - target) < 40; };
    const auto is = [&](int r, int g, int b) {
        return near(qRed(colour), r) && near(qGreen(colour), g) && near(qBlue(colour), b);
    };
    if (is(255, 0, 0))
        return u'r';
    if (is(0, 255, 0))
        return u'g';
    if (is(0, 0, 255))
        return u'b';
    if (is(255, 255, 255))
        return u'w';
    return u'?';
}

} // namespace

QByteArray plain(const QImage &picture)
{
    return JpegWriter::encode(picture);
}

QByteArray exifWithOrientation(int orientation, bool bigEndian)
{
    // Header, entry count, one 12-byte entry and the offset of the next IFD, 26 bytes in all.
    QByteArray tiff(8 + 2 + 12 + 4, '\0');
    auto *bytes = reinterpret_cast<uchar *>(tiff.data());
    const auto put16 = [&](int at, quint16 value) {
        bigEndian ? qToBigEndian(value, bytes + at) : qToLittleEndian(value, bytes + at);
    };
    const auto put32 = [&](int at, quint32 value) {
        bigEndian ? qToBigEndian(value, bytes + at) : qToLittleEndian(value, bytes + at);
    };
    // "II" announces little-endian numbers, "MM" big-endian ones.
    tiff[0] = tiff[1] = bigEndian ? 'M' : 'I';
    put16(2, 42);
    put32(4, 8);      // IFD 0 right after the header
    put16(8, 1);      // one entry
    put16(10, 0x0112); // orientation
    put16(12, 3);     // SHORT
    put32(14, 1);     // one value, held in the entry itself
    // A SHORT fills the first two bytes of the 4-byte value field in either byte order, and the
    // other two stay zero. Orientation 6 is 06 00 00 00 or 00 06 00 00.
    put16(18, quint16(orientation));
    put32(22, 0);     // no further IFD
    // The length is given because the text would otherwise end at its first zero byte. Offsets
    // inside the block count from the start of tiff, not from "Exif".
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray withApp1(const QByteArray &jpeg, const QByteArray &app1)
{
    return withSegment(jpeg, 0xE1, app1);
}

QByteArray withSegment(const QByteArray &jpeg, int code, const QByteArray &contents)
{
    return insertedAfterStart(jpeg, marker(code, contents));
}

QByteArray withIccProfile(const QByteArray &jpeg, const QByteArray &profile)
{
    // Each marker spends 14 bytes on the 12-byte name, its number and the count.
    constexpr qsizetype perMarker = 65519 - 14;
    // Rounds up: 65505 bytes need one marker, 65506 need two. An empty profile needs none and
    // leaves the JPEG as it was.
    const int count = int((profile.size() + perMarker - 1) / perMarker);
    QByteArray segments;
    for (int i = 0; i < count; ++i) {
        QByteArray contents("ICC_PROFILE\0", 12);
        // Markers are numbered from 1, and both numbers are single bytes, which limits a profile
        // to 255 markers.
        contents.append(char(i + 1)).append(char(count));
        contents.append(profile.mid(i * perMarker, perMarker));
        segments.append(marker(0xE2, contents));
    }
    return insertedAfterStart(jpeg, segments);
}

QImage cornerPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            picture.setPixel(x, y, bottom ? (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255))
                                          : (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0)));
        }
    return picture;
}

// An unturned cornerPicture() gives "rgbw", one mirrored left to right "grwb".
QString cornersOf(const QImage &picture)
{
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    QString corners;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        corners.append(colourLetter(picture.pixel(corner)));
    return corners;
}

} // namespace PhotoJpeg

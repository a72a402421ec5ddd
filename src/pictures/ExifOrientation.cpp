#include "ExifOrientation.h"

#include "UprightPlacement.h"
#include "page/Failure.h"

#include <QColorSpace>

#include <QtEndian>

namespace {

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 shortType = 3;
constexpr quint16 longType = 4;
constexpr qsizetype entryBytes = 12;

// The TIFF structure after the APP1 marker's "Exif\0\0" header, in its byte order.
class TiffData
{
public:
    explicit TiffData(QByteArrayView tiff) : m_tiff(tiff), m_bigEndian(tiff.startsWith("MM")) {}

    bool fits(qint64 at, qint64 bytes) const { return at >= 0 && at + bytes <= m_tiff.size(); }
    quint16 u16(qint64 at) const { return m_bigEndian ? qFromBigEndian<quint16>(m_tiff.data() + at) : qFromLittleEndian<quint16>(m_tiff.data() + at); }
    quint32 u32(qint64 at) const { return m_bigEndian ? qFromBigEndian<quint32>(m_tiff.data() + at) : qFromLittleEndian<quint32>(m_tiff.data() + at); }

private:
    QByteArrayView m_tiff;
    bool m_bigEndian;
};

} // namespace

int ExifOrientation::of(const QByteArray &app1)
{
    // Only the first directory, the picture's own (IFD 0), is read, and none of the
    // directories it points to: a block whose pointers loop costs no more than its size.
    // PNG, WebP and HEIF hold the block without the header a JPEG's APP1 marker gives it.
    static constexpr char exifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    const QByteArrayView block(app1);
    const QByteArrayView tiff = block.startsWith(QByteArrayView(exifHeader, sizeof exifHeader))
        ? block.sliced(sizeof exifHeader)
        : block;
    if (!tiff.startsWith("II") && !tiff.startsWith("MM"))
        return 1;
    const TiffData data(tiff);
    if (!data.fits(0, 8))
        return 1;
    const qint64 directory = data.u32(4);
    if (!data.fits(directory, 2))
        return 1;
    const int entries = data.u16(directory);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + i * entryBytes;
        if (!data.fits(entry, entryBytes))
            return 1;
        if (data.u16(entry) != orientationTag)
            continue;
        // The value is a SHORT; one stored as a LONG is taken as well.
        const quint16 type = data.u16(entry + 2);
        const quint32 count = data.u32(entry + 4);
        const int valueBytes = type == shortType ? 2 : 4;
        if ((type != shortType && type != longType) || count < 1)
            return 1;
        // Values of more than four bytes lie elsewhere, at the offset the entry holds.
        const qint64 value = qint64(count) * valueBytes > 4 ? qint64(data.u32(entry + 8)) : entry + 8;
        if (!data.fits(value, valueBytes))
            return 1;
        const quint32 orientation = type == shortType ? data.u16(value) : data.u32(value);
        return orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
    }
    return 1;
}

QImage ExifOrientation::upright(QImage picture, int orientation)
{
    const UprightPlacement placement(picture.size(), orientation);
    if (!placement.moves() || picture.isNull())
        return picture;
    // Pixels of whole bytes are moved as they are; a picture of fewer bits per pixel is
    // turned as its 8-bit copy.
    if (picture.depth() < 8)
        picture = picture.convertToFormat(QImage::Format_Indexed8);
    const QSize size = placement.uprightSize();
    QImage upright(size, picture.format());
    if (upright.isNull())
        throw Failure(QStringLiteral("Out of memory"));
    upright.setColorTable(picture.colorTable());
    upright.setColorSpace(picture.colorSpace());
    placement.place(picture.constBits(), picture.bytesPerLine(), 0, picture.height(), picture.depth() / 8, upright);
    return upright;
}

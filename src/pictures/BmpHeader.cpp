/*
 * Reads a bitmap's headers in file order and turns them into one checked description, throwing as
 * soon as something does not fit. Sizes and offsets are held in 64 bits, so sums of the file's
 * 32-bit fields cannot overflow before they are compared with the file size. A running end of the
 * headers decides where masks and colour table are read and where pixel data may begin, so masks
 * must be handled before the table.
 */
#include "BmpHeader.h"

#include "PictureSizeLimit.h"
#include "page/Failure.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 fileHeaderSize = 14;
constexpr qint64 coreHeaderSize = 12;
constexpr qint64 infoHeaderSize = 40;
// From this length on the header itself holds the three masks, at bytes 40 to 51.
constexpr qint64 infoHeaderWithMasksSize = 52;
constexpr qint64 maskBytes = 12;
constexpr qint64 v5HeaderSize = 124;
// The V5 header's colour space type, "MBED" read as a little-endian number: the profile
// is in the file. "LINK" names a file elsewhere, which is not followed.
constexpr quint32 profileEmbedded = 0x4D424544;

[[noreturn]] void notValid()
{
    throw Failure(QStringLiteral("Bitmap image is not valid"));
}

[[noreturn]] void readError()
{
    throw Failure(QStringLiteral("Stream read error"));
}

// Returns exactly count bytes or throws, so callers may use fixed offsets below count without
// checking the size again.
QByteArray readAt(QIODevice &file, qint64 offset, qint64 count)
{
    if (!file.seek(offset))
        readError();
    QByteArray bytes = file.read(count);
    if (bytes.size() != count)
        readError();
    return bytes;
}

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

qint32 i32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// A run-length or bit-field code is accepted only with the depths it is defined for; any other
// pairing leaves the switch and throws.
BmpHeader::Compression compressionOf(quint32 code, int bitsPerPixel)
{
    switch (code) {
    case 0:
        return BmpHeader::Compression::None;
    case 1:
        if (bitsPerPixel == 8)
            return BmpHeader::Compression::Rle8;
        break;
    case 2:
        if (bitsPerPixel == 4)
            return BmpHeader::Compression::Rle4;
        break;
    case 3:
        if (bitsPerPixel == 16 || bitsPerPixel == 32)
            return BmpHeader::Compression::BitFields;
        break;
    }
    notValid();
}

// Bytes per pixel in the decoded picture, not in the file: 16-bit pixels widen to 4 bytes and
// 1-bit pixels to a whole byte. This must agree with the image formats the reader chooses.
int decodedBytesPerPixel(int bitsPerPixel)
{
    if (bitsPerPixel <= 8)
        return 1;
    return bitsPerPixel == 24 ? 3 : 4;
}

} // namespace

BmpHeader BmpHeader::read(QIODevice &file, qint64 fileSize)
{
    // The four extra bytes are the length field that opens the next header, which tells the header
    // kinds apart.
    const QByteArray fileHeader = readAt(file, 0, fileHeaderSize + 4);
    if (!fileHeader.startsWith("BM"))
        notValid();
    const qint64 pixelDataOffset = u32(fileHeader, 10);
    const qint64 headerSize = u32(fileHeader, fileHeaderSize);
    if (fileHeaderSize + headerSize > fileSize)
        readError();

    BmpHeader header;
    qint64 coloursUsed = 0;
    qint64 colourEntrySize = 4;
    qint64 headersEnd = fileHeaderSize + headerSize;
    int planes = 0;
    if (headerSize == coreHeaderSize) {
        const QByteArray core = readAt(file, fileHeaderSize, coreHeaderSize);
        header.width = u16(core, 4);
        header.height = u16(core, 6);
        planes = u16(core, 8);
        // A core header has no compression or mask fields; 16 and 32 bits are refused here and
        // other unknown depths by the switch below.
        header.bitsPerPixel = u16(core, 10);
        if (header.bitsPerPixel == 16 || header.bitsPerPixel == 32)
            notValid();
        colourEntrySize = 3;
    } else if (headerSize >= infoHeaderSize) {
        // Reads up to 52 bytes so that masks inside a longer header come along; a 40-byte header
        // is read alone.
        const QByteArray info =
            readAt(file, fileHeaderSize, std::min(headerSize, infoHeaderWithMasksSize));
        const qint32 width = i32(info, 4);
        const qint32 height = i32(info, 8);
        // The smallest 32-bit integer is refused because its negation below would overflow.
        if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
            notValid();
        header.width = width;
        // A negative height means the top row is stored first: -480 becomes 480 rows with topDown
        // set.
        header.topDown = height < 0;
        header.height = header.topDown ? -height : height;
        planes = u16(info, 12);
        header.bitsPerPixel = u16(info, 14);
        header.compression = compressionOf(u32(info, 16), header.bitsPerPixel);
        coloursUsed = u32(info, 32);
        if (header.compression == Compression::BitFields) {
            QByteArray masks;
            // Masks behind a 40-byte header move the end of the headers from 54 to 66, so the
            // colour table is looked for after them.
            if (headerSize >= infoHeaderWithMasksSize) {
                masks = info.mid(infoHeaderSize, maskBytes);
            } else {
                masks = readAt(file, headersEnd, maskBytes);
                headersEnd += maskBytes;
            }
            header.redMask = u32(masks, 0);
            header.greenMask = u32(masks, 4);
            header.blueMask = u32(masks, 8);
        }
    } else {
        notValid();
    }

    // Core headers have unsigned sizes that can still be zero, which only this check catches.
    if (planes != 1 || header.width <= 0 || header.height <= 0)
        notValid();
    switch (header.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24:
        break;
    case 16:
        if (header.compression == Compression::None) {
            header.redMask = 0x7C00;
            header.greenMask = 0x03E0;
            header.blueMask = 0x001F;
        }
        // A 16-bit pixel has no higher bits, so mask bits above them are cut off; otherwise they
        // would widen the channel and darken its colours.
        header.redMask &= 0xFFFF;
        header.greenMask &= 0xFFFF;
        header.blueMask &= 0xFFFF;
        break;
    case 32:
        if (header.compression == Compression::None) {
            header.redMask = 0x00FF0000;
            header.greenMask = 0x0000FF00;
            header.blueMask = 0x000000FF;
        }
        break;
    default:
        notValid();
    }
    // Must come before the caller allocates a picture from these dimensions.
    PictureSizeLimit::checkDecodedSize(header.width, header.height,
                                       decodedBytesPerPixel(header.bitsPerPixel));

    if (header.bitsPerPixel <= 8) {
        const qint64 possibleValues = qint64(1) << header.bitsPerPixel;
        // A count of zero means a full table. The declared entries must fit in the file, yet no
        // more are read than pixels can address: at 8 bits, 300 declared entries give 256 read. At
        // 4 bits, 10 entries are read and 6 black ones added.
        const qint64 entries = coloursUsed != 0 ? coloursUsed : possibleValues;
        if (headersEnd + entries * colourEntrySize > fileSize)
            readError();
        const qint64 entriesRead = std::min(entries, possibleValues);
        const QByteArray table = readAt(file, headersEnd, entriesRead * colourEntrySize);
        header.colourTable.reserve(possibleValues);
        for (qint64 i = 0; i < entriesRead; ++i) {
            const auto *entry =
                reinterpret_cast<const uchar *>(table.constData()) + i * colourEntrySize;
            // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
            header.colourTable.append(qRgb(entry[2], entry[1], entry[0]));
        }
        header.colourTable.resize(possibleValues, qRgb(0, 0, 0));
    }

    if (headerSize >= v5HeaderSize) {
        const QByteArray v5 = readAt(file, fileHeaderSize, v5HeaderSize);
        // The profile's offset counts from the V5 header's start; one outside the file
        // is ignored, as a profile that cannot be parsed is.
        const qint64 profileAt = fileHeaderSize + qint64(u32(v5, 112));
        const qint64 profileSize = u32(v5, 116);
        if (u32(v5, 56) == profileEmbedded && profileSize > 0 && profileAt + profileSize <= fileSize)
            header.iccProfile = readAt(file, profileAt, profileSize);
    }

    // Pixel data starting inside the headers makes the file invalid, while a start at or past its
    // end counts as a file cut short.
    if (pixelDataOffset < headersEnd)
        notValid();
    if (pixelDataOffset >= fileSize)
        readError();
    header.pixelDataOffset = pixelDataOffset;
    return header;
}

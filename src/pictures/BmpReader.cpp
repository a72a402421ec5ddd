/*
 * Decodes a bitmap into a QImage: headers first, then a buffer of matching format, the pixels, and
 * the conversion to sRGB. Run-length data goes to its own decoder; other data is read row by row
 * and converted by RowConverter, which looks bit-field colours up in tables built once per
 * picture. The row code relies on the depths and masks BmpHeader has already checked.
 */
#include "BmpReader.h"

#include "BmpHeader.h"
#include "BmpRleDecoder.h"
#include "PictureBuffer.h"
#include "PictureSizeLimit.h"
#include "RegularFile.h"
#include "SrgbConversion.h"
#include "page/Failure.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// One colour of a bit-field pixel: the masked bits, widened to 8 bits by repeating
// them (5 bits abcde become abcdeabc), so that a full field gives 255.
class MaskedChannel
{
public:
    // For mask 0x7C00 the shift is 10 and the width 5. An empty mask takes shift 0, as shifting a
    // 32-bit value by 32 is undefined, and its table stays all zero.
    explicit MaskedChannel(quint32 mask)
        : m_mask(mask), m_shift(mask == 0 ? 0 : std::countr_zero(mask))
    {
        const int width = std::bit_width(mask >> m_shift);
        // Fields wider than 8 bits lose their lowest bits: a 10-bit field drops 2 and its top 8
        // index the table.
        m_dropped = width > 8 ? width - 8 : 0;
        const int bits = width - m_dropped;
        for (quint32 value = 0; value < m_widened.size(); ++value)
            m_widened[value] = widen(value, bits);
    }

    uchar valueOf(quint32 pixel) const
    {
        return m_widened[((pixel & m_mask) >> m_shift >> m_dropped) & 0xFF];
    }

private:
    // With 5 bits, 22 (10110) is repeated to 1011010110, 10 bits long, and shifted right by 2 to
    // 10110101, which is 181. Zero bits must return early, or the loop would never advance.
    static uchar widen(quint32 value, int bits)
    {
        if (bits == 0 || value >= (1u << bits))
            return 0;
        quint32 repeated = 0;
        int filled = 0;
        for (; filled < 8; filled += bits)
            repeated = repeated << bits | value;
        return uchar(repeated >> (filled - 8));
    }

    quint32 m_mask;
    int m_shift;
    int m_dropped = 0;
    std::array<uchar, 256> m_widened{};
};

// Indexed pictures take one byte per pixel even at 1 or 4 bits, so RowConverter unpacks those
// rows.
QImage::Format formatFor(int bitsPerPixel)
{
    if (bitsPerPixel <= 8)
        return QImage::Format_Indexed8;
    return bitsPerPixel == 24 ? QImage::Format_RGB888 : QImage::Format_RGB32;
}

// Converts one stored row of uncompressed or bit-field data into a picture row.
class RowConverter
{
public:
    explicit RowConverter(const BmpHeader &header)
        : m_bitsPerPixel(header.bitsPerPixel), m_width(header.width),
          m_red(header.redMask), m_green(header.greenMask), m_blue(header.blueMask)
    {
    }

    void convert(const uchar *in, uchar *out) const
    {
        switch (m_bitsPerPixel) {
        case 1:
            // The highest bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5. The
            // 4-bit case likewise takes the high half first.
            for (qsizetype x = 0; x < m_width; ++x)
                out[x] = (in[x / 8] >> (7 - x % 8)) & 1;
            break;
        case 4:
            for (qsizetype x = 0; x < m_width; ++x)
                out[x] = x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F;
            break;
        case 8:
            std::memcpy(out, in, size_t(m_width));
            break;
        case 24:
            for (qsizetype x = 0; x < m_width; ++x) {
                // The file stores blue, green, red, while RGB888 wants red first.
                out[3 * x] = in[3 * x + 2];
                out[3 * x + 1] = in[3 * x + 1];
                out[3 * x + 2] = in[3 * x];
            }
            break;
        case 16:
            convertMasked(out, [in](qsizetype x) { return qFromLittleEndian<quint16>(in + 2 * x); });
            break;
        case 32:
            convertMasked(out, [in](qsizetype x) { return qFromLittleEndian<quint32>(in + 4 * x); });
            break;
        }
    }

private:
    template<typename PixelAt>
    void convertMasked(uchar *out, PixelAt pixelAt) const
    {
        auto *rgb = reinterpret_cast<QRgb *>(out);
        for (qsizetype x = 0; x < m_width; ++x) {
            const quint32 pixel = pixelAt(x);
            rgb[x] = qRgb(m_red.valueOf(pixel), m_green.valueOf(pixel), m_blue.valueOf(pixel));
        }
    }

    int m_bitsPerPixel;
    qsizetype m_width;
    MaskedChannel m_red;
    MaskedChannel m_green;
    MaskedChannel m_blue;
};

void readRows(QIODevice &file, const BmpHeader &header, QImage &image)
{
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes. Widening to 64 bits first keeps the product from overflowing.
    const qint64 storedRowBytes = (qint64(header.width) * header.bitsPerPixel + 31) / 32 * 4;
    QByteArray stored(storedRowBytes, Qt::Uninitialized);
    auto *in = reinterpret_cast<uchar *>(stored.data());
    const RowConverter converter(header);
    for (int row = 0; row < header.height; ++row) {
        // A failed read returns -1, which counts as no bytes so that the clearing below covers the
        // whole row.
        const qint64 got = std::max<qint64>(file.read(stored.data(), storedRowBytes), 0);
        // Rows the file no longer holds are all bits zero.
        std::memset(in + got, 0, size_t(storedRowBytes - got));
        // Unless the file is top-down, its first stored row is the bottom one of the picture.
        converter.convert(in, image.scanLine(header.topDown ? row : header.height - 1 - row));
    }
}

} // namespace

QImage BmpReader::read(const QString &path)
{
    // Linux has no share modes: a read-only descriptor is all this asks for. A file
    // larger than the largest picture holds more than any picture it could give.
    const std::unique_ptr<QFile> file = RegularFile::open(path, PictureSizeLimit::maxDecodedBytes);
    return decode(*file);
}

QImage BmpReader::decode(QIODevice &data)
{
    // Empty input gives a null image, not an error; callers must expect both outcomes.
    const qint64 size = data.size();
    if (size == 0)
        return QImage();

    const BmpHeader header = BmpHeader::read(data, size);
    QImage image = PictureBuffer::create(header.width, header.height, formatFor(header.bitsPerPixel));
    if (image.isNull())
        throw Failure(QStringLiteral("Out of memory"));
    if (image.format() == QImage::Format_Indexed8)
        image.setColorTable(header.colourTable);
    // Reading the headers leaves the position anywhere, so both decoders depend on this seek.
    if (!data.seek(header.pixelDataOffset))
        throw Failure(QStringLiteral("Stream read error"));

    if (header.compression == BmpHeader::Compression::Rle8
        || header.compression == BmpHeader::Compression::Rle4) {
        // Run-length data can skip pixels, and those would otherwise keep whatever the new buffer
        // held.
        image.fill(0);
        BmpRleDecoder::decode(data, header, image);
    } else {
        readRows(data, header, image);
    }
    // Comes last because it works on the finished picture, its colour table included.
    SrgbConversion::apply(image, header.iccProfile, false);
    return image;
}

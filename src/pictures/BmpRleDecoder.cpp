#include "BmpRleDecoder.h"

#include "BmpHeader.h"
#include "page/Failure.h"

#include <QIODevice>
#include <QImage>

#include <algorithm>

namespace {

// The escape codes that follow a zero count.
constexpr uchar endOfLine = 0;
constexpr uchar endOfBitmap = 1;
constexpr uchar delta = 2;

[[noreturn]] void notValid()
{
    throw Failure(QStringLiteral("Bitmap image is not valid"));
}

// Pixel i of a literal run: a byte each at 8 bits, two per byte, the high nibble
// first, at 4 bits.
uchar pixelOf(const uchar *bytes, qsizetype i, bool fourBit)
{
    if (!fourBit)
        return bytes[i];
    const uchar byte = bytes[i / 2];
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

} // namespace

void BmpRleDecoder::decode(QIODevice &data, const BmpHeader &header, QImage &image)
{
    const bool fourBit = header.compression == BmpHeader::Compression::Rle4;
    const qint64 width = image.width();
    const qint64 height = image.height();
    // Encoders run on into the padding that makes a stored row a whole number of
    // 32-bit words (ImageMagick does); those pixels are dropped, but nothing beyond.
    const qint64 storedRowPixels = (width * header.bitsPerPixel + 31) / 32 * 32 / header.bitsPerPixel;
    qint64 x = 0;
    qint64 y = 0; // row in file order: the first row stored is y = 0
    const auto runStart = [&](qint64 count) {
        if (y >= height || x + count > storedRowPixels)
            notValid();
        return image.scanLine(int(header.topDown ? y : height - 1 - y));
    };
    // The pixels of a run of count that lie inside the picture.
    const auto shown = [&](qint64 count) { return std::clamp<qint64>(width - x, 0, count); };

    uchar pair[2];
    while (data.read(reinterpret_cast<char *>(pair), 2) == 2) {
        if (pair[0] != 0) {
            // An encoded run repeats one byte: at 4 bits its two nibbles alternate.
            const uchar even = fourBit ? pair[1] >> 4 : pair[1];
            const uchar odd = fourBit ? pair[1] & 0x0F : pair[1];
            uchar *row = runStart(pair[0]);
            for (qint64 i = 0; i < shown(pair[0]); ++i)
                row[x + i] = i % 2 == 0 ? even : odd;
            x += pair[0];
            continue;
        }
        switch (pair[1]) {
        case endOfLine:
            x = 0;
            ++y;
            break;
        case endOfBitmap:
            return;
        case delta: {
            uchar move[2];
            if (data.read(reinterpret_cast<char *>(move), 2) != 2)
                return;
            x += move[0];
            y += move[1];
            if (x > storedRowPixels || y > height)
                notValid();
            break;
        }
        default: {
            const int count = pair[1];
            uchar *row = runStart(count);
            const int bytes = fourBit ? (count + 1) / 2 : count;
            const QByteArray literal = data.read(bytes + bytes % 2); // padded to 16 bits
            const auto *in = reinterpret_cast<const uchar *>(literal.constData());
            const qint64 available =
                std::min<qint64>(shown(count), fourBit ? literal.size() * 2 : literal.size());
            for (qint64 i = 0; i < available; ++i)
                row[x + i] = pixelOf(in, i, fourBit);
            if (literal.size() < bytes)
                return;
            x += count;
        }
        }
    }
}

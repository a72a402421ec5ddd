#include "JpegFrameHeader.h"

namespace {

int byteAt(const QByteArray &data, qsizetype at)
{
    return uchar(data.at(at));
}

int twoBytesAt(const QByteArray &data, qsizetype at)
{
    return byteAt(data, at) << 8 | byteAt(data, at + 1);
}

// Start of frame: 0xC0 … 0xCF except DHT (C4), JPG (C8) and DAC (CC).
bool isStartOfFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length field: TEM, RST0 … RST7.
bool standsAlone(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

std::optional<JpegFrameHeader> JpegFrameHeader::read(const QByteArray &jpeg)
{
    if (jpeg.size() < 4 || byteAt(jpeg, 0) != 0xFF || byteAt(jpeg, 1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byteAt(jpeg, at) != 0xFF)
            return std::nullopt;
        const int marker = byteAt(jpeg, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image, start of scan: no frame before
            return std::nullopt;
        const int length = twoBytesAt(jpeg, at + 2);
        if (isStartOfFrame(marker)) {
            if (length < 8 || at + 2 + 8 > jpeg.size())
                return std::nullopt;
            return JpegFrameHeader{twoBytesAt(jpeg, at + 7), twoBytesAt(jpeg, at + 5), byteAt(jpeg, at + 9)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

#include "JpegScanLimit.h"

#include "page/Failure.h"

#include <cstring>

namespace JpegScanLimit {

namespace {

// Markers without a length: fill, restart, TEM and start of image. 0x00 after 0xFF is
// a stuffed byte of coded data.
bool standsAlone(uchar marker)
{
    return marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

int scanCount(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    int scans = 0;
    qsizetype at = 0;
    // Like libjpeg, anything between segments up to the next 0xFF is skipped: coded data
    // or garbage.
    while (at < size) {
        const void *next = std::memchr(bytes + at, 0xFF, size_t(size - at));
        if (!next)
            break;
        at = static_cast<const uchar *>(next) - bytes;
        while (at < size && bytes[at] == 0xFF)
            ++at;
        if (at >= size)
            break;
        const uchar marker = bytes[at++];
        if (marker == 0xD9)
            break;
        if (standsAlone(marker))
            continue;
        if (at + 2 > size)
            break;
        const int length = bytes[at] << 8 | bytes[at + 1];
        if (marker == 0xDA)
            ++scans;
        at += length;
    }
    return scans;
}

void check(const QByteArray &data)
{
    const int scans = scanCount(data);
    if (scans > maxScans)
        throw Failure(QStringLiteral("Damaged JPEG data: %1 scans, more than the %2 a picture is read with")
                          .arg(scans)
                          .arg(maxScans));
}

} // namespace JpegScanLimit

#include "JpegPrimaryImage.h"

#include <cstring>

namespace JpegPrimaryImage {

namespace {

constexpr uchar startOfScan = 0xDA;
constexpr uchar endOfImage = 0xD9;

bool isRestartMarker(uchar marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

bool startsWith(const uchar *payload, qsizetype size, const char *tag)
{
    const qsizetype length = qsizetype(std::strlen(tag)) + 1; // with its terminating zero
    return size >= length && std::memcmp(payload, tag, size_t(length)) == 0;
}

// The part of a marker segment the primary image keeps, its marker and length included;
// empty for a segment it leaves out. Frames, tables, restart intervals and scan headers
// stay whole; of the application segments only those that decoding reads.
QByteArray keptSegment(uchar marker, const uchar *segment, qsizetype length)
{
    const uchar *payload = segment + 4;
    const qsizetype payloadSize = length - 2;
    const auto cut = [&](qsizetype kept) {
        QByteArray part(reinterpret_cast<const char *>(segment), 4 + kept);
        part[2] = char((kept + 2) >> 8);
        part[3] = char((kept + 2) & 0xFF);
        return part;
    };
    // Version, density unit and densities, and a thumbnail size of none.
    constexpr qsizetype jfifWithoutThumbnail = 14;
    if (marker == 0xE0 && startsWith(payload, payloadSize, "JFIF")) {
        if (payloadSize < jfifWithoutThumbnail)
            return QByteArray(reinterpret_cast<const char *>(segment), 2 + length);
        QByteArray jfif = cut(jfifWithoutThumbnail);
        jfif[4 + 12] = 0;
        jfif[4 + 13] = 0;
        return jfif;
    }
    // Version, two flag words and the colour transform.
    constexpr qsizetype adobeTransform = 12;
    if (marker == 0xEE && startsWith(payload, payloadSize, "Adobe"))
        return cut(std::min(payloadSize, adobeTransform));
    if (marker == 0xE2 && startsWith(payload, payloadSize, "ICC_PROFILE"))
        return QByteArray(reinterpret_cast<const char *>(segment), 2 + length);
    // The frames (C0 to CF, with the Huffman and arithmetic tables among them), the
    // scans, the quantisation tables, the restart interval, the line count and the
    // hierarchical markers; never an application segment (E0 to EF) or a comment (FE).
    if ((marker >= 0xC0 && marker <= 0xCF) || (marker >= 0xDA && marker <= 0xDF))
        return QByteArray(reinterpret_cast<const char *>(segment), 2 + length);
    return QByteArray();
}

} // namespace

std::optional<QByteArray> of(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    QByteArray image("\xFF\xD8", 2);
    qsizetype at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        const uchar marker = bytes[at + 1];
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        const qsizetype start = at;
        at += 2;
        if (marker == endOfImage)
            return image.append("\xFF\xD9", 2);
        if (marker == 0x01 || isRestartMarker(marker))
            continue;
        if (at + 2 > size)
            return std::nullopt;
        const int length = bytes[at] << 8 | bytes[at + 1];
        if (length < 2 || at + length > size)
            return std::nullopt;
        at += length;
        image.append(keptSegment(marker, bytes + start, length));
        if (marker != startOfScan)
            continue;
        // A scan's coded data runs to the next marker other than a restart; 0xFF in
        // the data itself is followed by a stuffed zero.
        const qsizetype coded = at;
        while (at + 1 < size) {
            const void *next = std::memchr(bytes + at, 0xFF, size_t(size - at - 1));
            if (!next)
                return std::nullopt;
            at = static_cast<const uchar *>(next) - bytes;
            const uchar following = bytes[at + 1];
            if (following != 0x00 && !isRestartMarker(following))
                break;
            at += 2;
        }
        image.append(data.constData() + coded, at - coded);
    }
    return std::nullopt;
}

} // namespace JpegPrimaryImage

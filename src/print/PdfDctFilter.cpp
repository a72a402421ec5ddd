#include "PdfDctFilter.h"

#include "pictures/JpegErrorTrap.h"

#include <cstring>

namespace PdfDctFilter {

namespace {

bool codingTaken(const QByteArray &data)
{
    JpegErrorTrap trap;
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = &trap.manager;
    bool taken = false;
    if (!setjmp(trap.exitPoint)) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&cinfo, TRUE);
        // Without an Adobe marker a reader's DCT filter takes three components for
        // YCbCr, whatever libjpeg concludes from their identifiers.
        const bool colour = cinfo.num_components == 3
            && (cinfo.jpeg_color_space == JCS_YCbCr || (cinfo.jpeg_color_space == JCS_RGB && cinfo.saw_Adobe_marker));
        const bool grey = cinfo.num_components == 1 && cinfo.jpeg_color_space == JCS_GRAYSCALE;
        taken = !cinfo.arith_code && cinfo.data_precision == 8 && (colour || grey);
    }
    jpeg_destroy_decompress(&cinfo);
    return taken;
}

bool isRestartMarker(uchar marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// libjpeg learns whether the data is complete only by decoding every scan; the marker
// segments and the entropy-coded data between them say it without decoding.
bool reachesEndOfImage(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    qsizetype at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xFF)
            return false;
        const uchar marker = bytes[at + 1];
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || isRestartMarker(marker))
            continue;
        if (at + 2 > size)
            return false;
        const int length = bytes[at] << 8 | bytes[at + 1];
        if (length < 2)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        // A scan's coded data runs to the next marker other than a restart; 0xFF in
        // the data itself is followed by a stuffed zero.
        while (at + 1 < size) {
            const void *next = std::memchr(bytes + at, 0xFF, size_t(size - at - 1));
            if (!next)
                return false;
            at = static_cast<const uchar *>(next) - bytes;
            const uchar following = bytes[at + 1];
            if (following != 0x00 && !isRestartMarker(following))
                break;
            at += 2;
        }
    }
    return false;
}

} // namespace

bool takesWhole(const QByteArray &data)
{
    return codingTaken(data) && reachesEndOfImage(data);
}

} // namespace PdfDctFilter

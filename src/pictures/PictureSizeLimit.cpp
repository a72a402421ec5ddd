#include "PictureSizeLimit.h"

#include "page/Failure.h"

#include <limits>

namespace PictureSizeLimit {

namespace {

constexpr qint64 most = std::numeric_limits<qint64>::max();

qint64 saturatedSum(qint64 a, qint64 b)
{
    return a > most - b ? most : a + b;
}

// Even the smallest picture the writer could be handed, one byte a pixel, stays far
// from its 32-bit sizes: its 32-bit copy of a picture within the limit.
static_assert(maxDecodedBytes / (1 + pdfBytesPerPixel) * 4 < (qint64(1) << 31));

} // namespace

qint64 decodedBytes(qint64 width, qint64 height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0)
        return -1;
    // Both sides come from 32-bit fields, so a row's bytes fit in 64 bits; the whole
    // picture's may not, and then counts as the most there can be.
    const qint64 rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
    if (rowBytes > most / height)
        return most;
    return rowBytes * height;
}

qint64 heldBytes(qint64 width, qint64 height, int bytesPerPixel, qint64 workBytes, int extraBytesPerPixel)
{
    const qint64 own = decodedBytes(width, height, bytesPerPixel);
    if (own < 0)
        return -1;
    return saturatedSum(saturatedSum(own, decodedBytes(width, height, extraBytesPerPixel)), workBytes);
}

void checkDecodedSize(qint64 width, qint64 height, int bytesPerPixel, qint64 workBytes)
{
    if (heldBytes(width, height, bytesPerPixel, workBytes, drawingBytesPerPixel) > maxDecodedBytes)
        throw Failure(QStringLiteral("Out of memory"));
}

bool fitsPdfPage(qint64 width, qint64 height, int bytesPerPixel)
{
    return heldBytes(width, height, bytesPerPixel, 0, pdfBytesPerPixel) <= maxDecodedBytes;
}

} // namespace PictureSizeLimit

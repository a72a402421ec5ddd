#include "PictureSizeLimit.h"

#include "page/Failure.h"

#include <limits>

namespace PictureSizeLimit {

qint64 decodedBytes(qint64 width, qint64 height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0)
        return -1;
    // Both sides come from 32-bit fields, so a row's bytes fit in 64 bits; the whole
    // picture's may not, and then counts as the most there can be.
    const qint64 rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
    if (rowBytes > std::numeric_limits<qint64>::max() / height)
        return std::numeric_limits<qint64>::max();
    return rowBytes * height;
}

void checkDecodedSize(qint64 width, qint64 height, int bytesPerPixel)
{
    if (decodedBytes(width, height, bytesPerPixel) > maxDecodedBytes)
        throw Failure(QStringLiteral("Out of memory"));
}

} // namespace PictureSizeLimit

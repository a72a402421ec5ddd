#include "PictureSizeLimit.h"

#include "page/Failure.h"

namespace PictureSizeLimit {

qint64 decodedBytes(qint64 width, qint64 height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0)
        return -1;
    // Both sides come from 32-bit fields, so these products cannot overflow 64 bits.
    const qint64 rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
    return rowBytes * height;
}

void checkDecodedSize(qint64 width, qint64 height, int bytesPerPixel)
{
    if (decodedBytes(width, height, bytesPerPixel) > maxDecodedBytes)
        throw Failure(QStringLiteral("Out of memory"));
}

} // namespace PictureSizeLimit

#pragma once

#include <QtGlobal>

// The largest picture a reader will build. A file names its own size, so without a
// limit a few bytes could ask for any amount of memory; 1 GiB of pixels holds a
// 16000 x 16000 colour picture, far beyond any photograph meant for a page frame.
namespace PictureSizeLimit {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// A fuzzer tries every size a header can name; 1 MiB keeps each of its inputs fast.
constexpr qint64 maxDecodedBytes = qint64(1) << 20;
#else
constexpr qint64 maxDecodedBytes = qint64(1) << 30;
#endif

// The bytes of a width x height picture whose rows hold bytesPerPixel each, padded
// to 4 bytes, or the largest qint64 when that does not fit in one; -1 when either side
// is not positive.
qint64 decodedBytes(qint64 width, qint64 height, int bytesPerPixel);

// Throws Failure("Out of memory") when the picture would exceed the limit.
void checkDecodedSize(qint64 width, qint64 height, int bytesPerPixel);

} // namespace PictureSizeLimit

/*
 * Provides the memory that picture decoders write into, after weighing the size a file declares.
 * forDeclaredSize() checks first and allocates second. create() uses Qt's own allocation under
 * AddressSanitizer and otherwise an anonymous mapping, which the QImage owns and gives back
 * through unmap().
 */
#include "PictureBuffer.h"

#include "PictureSizeLimit.h"
#include "page/Failure.h"

#include <sys/mman.h>

#ifdef ALMAVERA_ADDRESS_SANITIZER

// AddressSanitizer guards only memory from the allocator: a mapping's slack would hide
// a decoder writing past the last row.
QImage PictureBuffer::create(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return QImage();
    return QImage(width, height, format);
}

#else

namespace {

// Kept on the heap beside the mapping, because munmap needs the length as well as the address.
struct MappedRegion
{
    void *start;
    size_t size;
};

// QImage calls this once the last copy sharing the pixels is gone.
void unmap(void *info)
{
    const auto *region = static_cast<MappedRegion *>(info);
    munmap(region->start, region->size);
    delete region;
}

} // namespace

QImage PictureBuffer::create(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows are rounded up to 4 bytes: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16. Widened
    // before multiplying, so a wide row does not overflow int.
    const qsizetype bytesPerLine = (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
    const size_t size = size_t(bytesPerLine) * size_t(height);
    void *start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return QImage();
    madvise(start, size, MADV_HUGEPAGE); // only a hint: ordinary pages serve as well
    auto *region = new MappedRegion{start, size};
    QImage picture(static_cast<uchar *>(start), width, height, bytesPerLine, format, unmap, region);
    // A null QImage has not taken the region over, so it is released here.
    if (picture.isNull())
        unmap(region);
    return picture;
}

#endif

void PictureBuffer::checkDeclaredSize(qint64 width, qint64 height, QImage::Format format, int workBytesPerPixel)
{
    if (width <= 0 || height <= 0)
        throw Failure(QStringLiteral("The picture has no pixels"));
    const qint64 workBytes = workBytesPerPixel > 0 ? PictureSizeLimit::decodedBytes(width, height, workBytesPerPixel) : 0;
    PictureSizeLimit::checkDecodedSize(width, height, QImage::toPixelFormat(format).bitsPerPixel() / 8, workBytes);
}

QImage PictureBuffer::forDeclaredSize(qint64 width, qint64 height, QImage::Format format, int workBytesPerPixel)
{
    checkDeclaredSize(width, height, format, workBytesPerPixel);
    // The casts to int come after the check, which sees the full 64-bit sizes.
    QImage picture = create(int(width), int(height), format);
    if (picture.isNull())
        throw Failure(QStringLiteral("Out of memory"));
    return picture;
}

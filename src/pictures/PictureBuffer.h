#pragma once

#include <QImage>

// The pixel memory of a picture a reader decodes. A decoder writes every pixel of a
// large fresh picture once; with ordinary pages that costs a fault every 4 KiB, about
// a fifth of a photograph's decode time, so the memory is asked for in huge pages.
class PictureBuffer
{
public:
    // A picture of the given size and format whose pixels are not initialised; a null
    // picture when the memory cannot be had.
    static QImage create(int width, int height, QImage::Format format);

    // The same for a picture whose size a file declares: refused with Failure "Out of
    // memory" when it is beyond PictureSizeLimit, with the workBytesPerPixel its decoder
    // holds besides for each pixel, or when the memory cannot be had, before any pixel is
    // decoded. Counted per pixel, so that no declared size can overflow the sum.
    static QImage forDeclaredSize(qint64 width, qint64 height, QImage::Format format, int workBytesPerPixel = 0);

    // The check alone, before the library is asked to decode anything.
    static void checkDeclaredSize(qint64 width, qint64 height, QImage::Format format, int workBytesPerPixel = 0);
};

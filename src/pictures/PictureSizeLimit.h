#pragma once

#include <QtGlobal>

// The largest picture a reader will build, counted in what the program and the renderer
// hold of it at once, not only in its decoded pixels. A file names its own size, so
// without a limit a few bytes could ask for any amount of memory; and the paths that
// take a picture hold more than its pixels: the decoder's own buffers while it reads, a
// 32-bit copy wherever the page is drawn from the picture's own pixels (at a print
// resolution), and Qt's PDF writer three more copies of it (see pdfBytesPerPixel). With
// 1 GiB in all, an 11000 x 8000 colour photograph is read, progressive too, far beyond any meant for a
// page frame, and no accepted picture takes much over 1.5 GB with the page around it.
//
// Every reader, those of formats added later included, checks a picture's size with
// checkDecodedSize before it allocates anything of it, giving the bytes per pixel of
// the picture it returns and the bytes its decoder holds besides; the drawing copy is
// counted there. A path that holds more than drawing does counts its own with
// heldBytes (the PDF page: fitsPdfPage).
namespace PictureSizeLimit {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// A fuzzer tries every size a header can name; 1 MiB keeps each of its inputs fast.
constexpr qint64 maxDecodedBytes = qint64(1) << 20;
#else
constexpr qint64 maxDecodedBytes = qint64(1) << 30;
#endif

// The 32-bit copy that drawing the page at print resolution makes of a picture.
constexpr int drawingBytesPerPixel = 4;

// What Qt's PDF writer holds of a picture while it writes it: a 32-bit copy, its 24-bit
// samples and their compressed copy, which may be as large.
constexpr int pdfBytesPerPixel = 4 + 3 + 3;

// The bytes of a width x height picture whose rows hold bytesPerPixel each, padded
// to 4 bytes, or the largest qint64 when that does not fit in one; -1 when either side
// is not positive.
qint64 decodedBytes(qint64 width, qint64 height, int bytesPerPixel);

// What is held at once of such a picture when its decoder keeps workBytes besides and
// a path adds extraBytesPerPixel for each pixel: saturated at the largest qint64, -1
// when either side is not positive.
qint64 heldBytes(qint64 width, qint64 height, int bytesPerPixel, qint64 workBytes, int extraBytesPerPixel);

// Throws Failure("Out of memory") when a picture of bytesPerPixel, decoded with
// workBytes of the decoder's own, and then drawn, would exceed the limit.
void checkDecodedSize(qint64 width, qint64 height, int bytesPerPixel, qint64 workBytes = 0);

// Whether Qt's PDF writer can take a picture of that size and these bytes per pixel
// within the limit. Well inside the 2^31 bytes past which the writer's own sizes
// overflow.
bool fitsPdfPage(qint64 width, qint64 height, int bytesPerPixel);

} // namespace PictureSizeLimit

#pragma once

#include <QByteArray>

// Small files that ask a reader for far more work or memory than their size suggests,
// as an attacker would craft them: a picture's header declares any size, a progressive
// JPEG repeats a scan any number of times, an EXIF block points back into itself.
namespace HostilePictures {

// A greyscale progressive JPEG declaring width x height whose last scan is repeated
// until the file holds scans scans in all (6 of them its own); its coded data covers an
// 8 x 8 picture only, the decoder fills the rest.
QByteArray progressiveGreyJpeg(int width, int height, int scans);

// A baseline greyscale JPEG declaring width x height, with coded data for 8 x 8 pixels.
QByteArray greyJpeg(int width, int height);

// A small colour JPEG whose EXIF block (orientation 6 among them) fills about
// exifBytes with entries pointing back at the block's first directory.
QByteArray jpegWithLoopingExif(int exifBytes);

// An 8-bit (or 4-bit) RLE BMP declaring width x height whose data ends the picture at
// once: every pixel takes colour 0.
QByteArray runLengthBmp(int width, int height, bool fourBit = false);

} // namespace HostilePictures

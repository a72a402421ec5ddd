// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// Reads TIFF files through libtiff.
namespace TiffReader {

// The first picture of the file, in any layout libtiff's RGBA interface reads (RGB,
// grey, palette, YCbCr, CMYK; strips or tiles; any of its compressions), turned upright
// by its Orientation tag and its colours turned into sRGB from its ICC profile; 16-bit
// samples rounded to 8 bits. Format_RGBX8888, or Format_RGBA8888 for a picture with an
// alpha channel. Throws Failure with libtiff's message when the data is not TIFF or is
// damaged, and "Out of memory" when the picture is beyond PictureSizeLimit, before it is
// decoded.
QImage decode(const QByteArray &data);

// Whether the file's first picture is coded with loss: its data JPEG coded. False for
// data that is not TIFF.
bool codedWithLoss(const QByteArray &data);

} // namespace TiffReader

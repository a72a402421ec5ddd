#pragma once

#include <QByteArray>
#include <QImage>

// Reads JPEG XL files through libjxl.
namespace JxlReader {

// The picture, or an animation's first frame, turned upright by its orientation as
// libjxl turns it, and its colours in sRGB: a picture coded in JPEG XL's own colour
// space is decoded to sRGB by the library, any other is turned into sRGB from its ICC
// profile; deeper samples rounded to 8 bits by the library. Format_RGB888, or
// Format_RGBA8888 for a picture with transparency. Throws Failure saying what is wrong
// when the data is not JPEG XL or is damaged, and "Out of memory" when the picture is
// beyond PictureSizeLimit, before it is decoded.
QImage decode(const QByteArray &data);

} // namespace JxlReader

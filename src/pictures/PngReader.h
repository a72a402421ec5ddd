#pragma once

#include <QByteArray>
#include <QImage>

// Reads PNG files through libspng.
namespace PngReader {

// The picture (an animated PNG's first frame, which is its default image), turned
// upright by the orientation of its eXIf chunk and its colours turned into sRGB from its
// iCCP profile; 16-bit samples rounded to 8 bits. Format_RGB888, or Format_RGBA8888 for
// a picture with an alpha channel or a transparent colour. Throws Failure with libspng's
// message when the data is not PNG or is damaged, and "Out of memory" when the picture
// is beyond PictureSizeLimit, before it is decoded.
QImage decode(const QByteArray &data);

} // namespace PngReader

#pragma once

#include <QByteArray>
#include <QImage>

// Reads WebP files through libwebp.
namespace WebpReader {

// The picture, or an animation's first frame, turned upright by the orientation of its
// EXIF chunk and its colours turned into sRGB from its ICC profile: Format_RGB888, or
// Format_RGBA8888 for a picture with transparency. Throws Failure saying what is wrong
// when the data is not WebP or is damaged, and "Out of memory" when the picture is
// beyond PictureSizeLimit, before it is decoded.
QImage decode(const QByteArray &data);

} // namespace WebpReader

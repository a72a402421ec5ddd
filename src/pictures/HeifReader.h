#pragma once

#include <QByteArray>
#include <QImage>

// Reads HEIF files, HEIC and AVIF included, through libheif.
namespace HeifReader {

// The primary image, with the file's rotation, mirroring and clean aperture applied as
// libheif applies them, its colours turned into sRGB from its ICC profile or its colour
// description (NclxColourProfile), deeper samples rounded to 8 bits. Format_RGB888, or
// Format_RGBA8888 for an image with transparency. Throws Failure with libheif's own
// message when the data is not a HEIF file or cannot be decoded, and "Out of memory"
// when the picture is beyond PictureSizeLimit, before it is decoded.
QImage decode(const QByteArray &data);

} // namespace HeifReader

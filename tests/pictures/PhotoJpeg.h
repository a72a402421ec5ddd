#pragma once

#include <QByteArray>
#include <QImage>

// JPEG files as cameras and phones write them: an EXIF block with an orientation, an
// embedded ICC profile, put together byte by byte around a plain JPEG.
namespace PhotoJpeg {

// A plain JPEG of picture at the highest quality, without EXIF block or profile.
QByteArray plain(const QImage &picture);

// An APP1 EXIF block whose first IFD holds the orientation tag with the given value,
// in Intel or Motorola byte order.
QByteArray exifWithOrientation(int orientation, bool bigEndian = false);

// jpeg with an APP1 marker holding app1 put right after its start.
QByteArray withApp1(const QByteArray &jpeg, const QByteArray &app1);

// jpeg with a marker segment of that code holding contents put right after its start.
QByteArray withSegment(const QByteArray &jpeg, int code, const QByteArray &contents);

// jpeg with profile embedded in as many APP2 "ICC_PROFILE" markers as it takes.
QByteArray withIccProfile(const QByteArray &jpeg, const QByteArray &profile);

// A small picture whose four corners each have a colour of their own, wider than
// high, so that any turn or mirror of it shows: red top left, green top right, blue
// bottom left, white bottom right.
QImage cornerPicture(int width = 12, int height = 8);

// Which colour (r, g, b, w) each corner of picture has, top left, top right, bottom
// left, bottom right; "?" for a corner that has none of them.
QString cornersOf(const QImage &picture);

} // namespace PhotoJpeg

#pragma once

#include <QByteArray>
#include <optional>

// The primary image of a JPEG file, as a page shares it: from its start to its own end
// of image, with only the segments that decoding needs. Phones and cameras put far more
// into the file: where and when it was taken, the camera's maker notes, a thumbnail, and
// after the end of the image the other pictures of a multi-picture file, a gain map or a
// motion photo's video.
namespace JpegPrimaryImage {

// The primary image in data: the frame, tables and scans as they are, the JFIF marker
// without its thumbnail, Adobe's colour transform and the ICC profile; the EXIF and XMP
// blocks, the multi-picture index, every other application segment and the comments are
// left out, and so is everything after the end of the image. Nothing is decoded. None
// when data is not a JPEG stream or ends before its end of image.
std::optional<QByteArray> of(const QByteArray &data);

} // namespace JpegPrimaryImage

#pragma once

#include <QByteArray>
#include <QImage>

// The PNG file of a page picture: 8-bit RGB, its resolution in a pHYs chunk, its rows
// with the Up filter deflated at zlib level 3 on all cores (PngImageData), one IDAT chunk
// per band of rows. A 300-dpi print page so takes about what writing it as BMP takes,
// where one deflate stream took as long again. Throws Failure "Stream write error" when
// encoding fails.
namespace PngEncoder {

QByteArray encode(const QImage &picture);

} // namespace PngEncoder

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// The PNG file of a page picture: 8-bit RGB, its resolution in a pHYs chunk. Written by
// libspng at zlib level 3 with the Up filter on every row, which encodes a 300-dpi
// print page about five times faster than Qt's writer at its default (zlib level 6
// with libpng's adaptive filters), into a file about 1.1 times the size
// (bench_pngcompression). Throws Failure "Stream write error" when encoding fails.
namespace PngEncoder {

QByteArray encode(const QImage &picture);

} // namespace PngEncoder

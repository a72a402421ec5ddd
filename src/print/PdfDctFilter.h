#pragma once

#include <QByteArray>

// What the DCT filter of PDF readers decodes as libjpeg does: baseline or progressive
// Huffman coding of 8-bit samples in one (grey) or three (YCbCr, or RGB that an Adobe
// marker declares) components. Arithmetic coding, 12-bit samples, CMYK and data cut
// short are left to readers that drop or mangle them.
namespace PdfDctFilter {

// Whether data is such a JPEG stream and complete: every scan is followed by the
// markers up to the end of the image. Nothing is decoded.
bool takesWhole(const QByteArray &data);

} // namespace PdfDctFilter

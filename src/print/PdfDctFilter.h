#pragma once

#include <QByteArray>

// What the DCT filter of PDF readers decodes as libjpeg does: baseline or progressive
// Huffman coding of 8-bit samples in one (grey) or three (YCbCr, or RGB that an Adobe
// marker declares) components. Arithmetic coding, 12-bit samples and CMYK are left to
// readers that drop or mangle them.
namespace PdfDctFilter {

// Whether image, a primary image as JpegPrimaryImage gives it, is coded so. Only its
// header is read.
bool takes(const QByteArray &image);

} // namespace PdfDctFilter

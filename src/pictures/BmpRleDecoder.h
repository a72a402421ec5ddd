#pragma once

struct BmpHeader;
class QImage;
class QIODevice;

// Expands the run-length encoded pixel data of a 4- or 8-bit BMP into a picture of
// colour-table indexes.
class BmpRleDecoder
{
public:
    // Reads the encoded data from data's current position into image, an Indexed8
    // picture of the header's size whose pixels are all 0. Data that ends early leaves
    // the remaining pixels 0; a run or a move past its stored row (padding included) or past the picture throws
    // Failure "Bitmap image is not valid".
    static void decode(QIODevice &data, const BmpHeader &header, QImage &image);
};

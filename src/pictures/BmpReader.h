#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Reads Windows BMP files: the core header and the info header with its longer
// versions (V4, V5); 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, RLE4, RLE8
// and bit-field pixel data; rows stored bottom-up or top-down.
class BmpReader
{
public:
    // The picture in the file at path: Format_Indexed8 with the file's colour table at
    // 8 bits per pixel or less, Format_RGB888 at 24 bits, Format_RGB32 at 16 and 32 bits;
    // colours under an ICC profile a V5 header embeds come converted to sRGB
    // (SrgbConversion).
    // A file of zero bytes gives a null picture; pixels missing from a file cut short
    // inside its pixel data are all bits zero. Throws Failure when the file cannot be
    // opened, is not a regular file (see RegularFile) or is larger than the largest
    // picture, is not a valid BMP, is cut short before its pixel data or holds a picture
    // too large to decode.
    static QImage read(const QString &path);

    // The same for BMP data held anywhere: the picture in data, read from its start
    // to its size.
    static QImage decode(QIODevice &data);
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QtGlobal>

class QIODevice;

// The checked headers of a BMP file: the 14-byte file header, the 12-byte core header
// or the 40-byte info header and its longer versions (V4, V5), the bit-field masks and
// the colour table.
struct BmpHeader
{
    enum class Compression { None, Rle8, Rle4, BitFields };

    qint64 pixelDataOffset = 0;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    Compression compression = Compression::None;
    quint32 redMask = 0;
    quint32 greenMask = 0;
    quint32 blueMask = 0;
    // At 8 bits per pixel or less: one entry for every possible pixel value, entries
    // the file does not give being black.
    QList<QRgb> colourTable;
    // The ICC profile a V5 header embeds in the file; empty when it has none.
    QByteArray iccProfile;

    // Reads the headers from the start of file, whose size is fileSize; leaves the file
    // positioned anywhere. Throws Failure "Bitmap image is not valid" for a file that
    // is not a BMP this reader knows, "Stream read error" for one cut short before its
    // pixel data, and "Out of memory" for a picture beyond PictureSizeLimit.
    static BmpHeader read(QIODevice &file, qint64 fileSize);
};

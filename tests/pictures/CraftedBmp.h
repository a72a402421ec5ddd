#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <optional>

// A BMP file put together field by field: the files no other program here writes
// (top-down rows, RLE4, 16 bits without masks) and hostile ones.
struct CraftedBmp
{
    QByteArray magic = "BM";
    quint32 infoHeaderSize = 40; // 12 gives the core header
    qint32 width = 1;
    qint32 height = 1;
    quint16 planes = 1;
    quint16 bitsPerPixel = 24;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
    QList<quint32> masks;    // after a 40-byte header, inside a longer one
    QList<QRgb> colourTable; // 3 bytes an entry after a core header, else 4
    QByteArray pixelData;
    std::optional<quint32> pixelDataOffset; // by default right after the colour table

    QByteArray bytes() const;

    // The rows of picture as stored uncompressed at bitsPerPixel, padded to 4 bytes,
    // top row first when topDown. Indexed depths take the indexes of an Indexed8
    // picture; 16 bits stores 5 bits each of red, green and blue.
    static QByteArray rowsOf(const QImage &picture, int bitsPerPixel, bool topDown);

    // The RLE8 or RLE4 data of an Indexed8 picture, bottom row first: runs where
    // pixels repeat, literal runs elsewhere, an end of line per row and an end of
    // bitmap.
    static QByteArray runLengthEncoded(const QImage &indexed, bool fourBit);
};

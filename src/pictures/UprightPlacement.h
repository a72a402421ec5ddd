#pragma once

#include <QImage>
#include <QSize>

// Where the pixels of a picture stored under an EXIF orientation (see ExifOrientation)
// go in the upright picture, for a decoder that puts its rows there as they come instead
// of turning a whole decoded copy: the same pixels as ExifOrientation::upright gives,
// without a second picture's memory.
class UprightPlacement
{
public:
    UprightPlacement(QSize stored, int orientation);

    QSize storedSize() const { return m_stored; }
    // Of the stored size for orientations 1 to 4, turned for 5 to 8.
    QSize uprightSize() const;
    // Whether any pixel moves: orientations 2 to 8.
    bool moves() const { return m_orientation != 1; }

    // Copies rows first to first + count - 1 of the stored picture, held at rows, stride
    // bytes apart, with pixels of bytesPerPixel bytes (1, 2, 3, 4, 8 or
    // 16: every depth of Qt's formats from 8 bits on), to their places in upright,
    // a picture of the upright size in the same pixel format.
    void place(const uchar *rows, qsizetype stride, int first, int count, int bytesPerPixel, QImage &upright) const;

private:
    QSize m_stored;
    int m_orientation;
};

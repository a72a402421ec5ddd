#pragma once

#include <QByteArray>
#include <QImage>

// The orientation an EXIF block records for its picture (tag 0x0112 of its first
// directory), and the picture turned and mirrored upright by it.
class ExifOrientation
{
public:
    // The orientation, 1 to 8 as EXIF numbers them (1 upright, 6 to be turned 90
    // degrees clockwise), in app1, the contents of a JPEG APP1 marker from its "Exif"
    // header on, or an EXIF block without that header, as PNG, WebP and HEIF hold it; 1
    // when it holds no such tag or a damaged or out-of-range one.
    static int of(const QByteArray &app1);

    // picture as stored under the given orientation, turned and mirrored so that it
    // stands as meant: of the same size for 1 to 4, of the size turned for 5 to 8.
    // picture itself for 1 or any value out of range.
    static QImage upright(QImage picture, int orientation);
};

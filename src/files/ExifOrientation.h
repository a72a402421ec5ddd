#pragma once

#include <QByteArray>

// The orientation an EXIF block records for its picture (tag 0x0112), read by libexif.
class ExifOrientation
{
public:
    // The orientation, 1 to 8 as EXIF numbers them (1 upright, 6 to be turned 90
    // degrees clockwise), in app1, the contents of a JPEG APP1 marker from its "Exif"
    // header on; 1 when it holds no such tag or a damaged or out-of-range one.
    static int of(const QByteArray &app1);
};

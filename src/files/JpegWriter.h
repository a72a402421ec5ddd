#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a page picture as a baseline JFIF file at quality 90, wholly in memory.
class JpegWriter
{
public:
    // The JPEG file for pagePicture: its 24-bit RGB copy through the library's defaults
    // with jpeg_set_quality(90, forced baseline). Throws Failure "JPEG error #%d" with
    // the library's message code when the library gives up.
    static QByteArray encode(const QImage &pagePicture);
};

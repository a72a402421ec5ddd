#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// Encodes a page picture as a baseline JFIF file at quality 90, wholly in memory.
class JpegWriter
{
public:
    // The JPEG file for pagePicture: its 24-bit RGB copy through the library's defaults
    // with jpeg_set_quality(90, forced baseline). Throws Failure "JPEG error #%d" with
    // the library's message code when the library gives up. With dotsPerInch the JFIF
    // header records that density in dots per inch; without it the header holds the
    // library's default, a 1:1 aspect ratio and no resolution.
    static QByteArray encode(const QImage &pagePicture, std::optional<int> dotsPerInch = std::nullopt);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// Encodes a picture as a baseline JFIF file, wholly in memory.
class JpegWriter
{
public:
    // The JPEG file for pagePicture: its 24-bit RGB copy through the library's defaults
    // with jpeg_set_quality(90, forced baseline). Throws Failure "JPEG error #%d" with
    // the library's message code when the library gives up. With dotsPerInch the JFIF
    // header records that density in dots per inch; without it the header holds the
    // library's default, a 1:1 aspect ratio and no resolution.
    static QByteArray encode(const QImage &pagePicture, std::optional<int> dotsPerInch = std::nullopt);

    // A photo coded again for a PDF page, at the given quality, with Huffman tables fitted
    // to it (smaller at no loss) and the colour at full resolution or at half each way;
    // a Format_Grayscale8 one in its one component. Fails as encode does.
    static QByteArray encodePhoto(const QImage &photo, int quality, bool fullColourResolution);
};

#pragma once

#include <optional>

class QImage;
class QIODevice;

// Writes a page picture as an uncompressed BMP with a 40-byte info header, rows
// bottom-up: 24 bits per pixel for a 24-bit picture, 32 bits (blue, green, red, an
// unused byte) for every other one, so a W x H page picture captured at 32 bits takes
// 54 + 4 x W x H bytes.
class BmpWriter
{
public:
    // Streams the file to device; throws Failure "Stream write error" when a write fails.
    // With dotsPerInch the header records that resolution in pixels per metre; without
    // it both fields stay 0, as the program's saved pages have them.
    static void write(const QImage &pagePicture, QIODevice &device, std::optional<int> dotsPerInch = std::nullopt);
};

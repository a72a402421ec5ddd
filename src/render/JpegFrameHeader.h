#pragma once

#include <QByteArray>
#include <optional>

// The size and colour components of a JPEG file, from its frame header (the first
// start-of-frame marker); none when the data holds no readable frame header.
struct JpegFrameHeader
{
    int width = 0;
    int height = 0;
    int components = 0;

    static std::optional<JpegFrameHeader> read(const QByteArray &jpeg);
};

#pragma once

#include "SrgbConversion.h"
#include "UprightPlacement.h"

#include <QFuture>
#include <QImage>

#include <optional>
#include <vector>

// A picture decoded a strip of rows at a time into its upright place: while the decoder
// fills one strip, other cores convert the strips before it to sRGB and put them where
// the EXIF orientation says. A photo that is turned or has a profile so costs about
// what a plain one does, in time and in memory. One that is neither is decoded straight
// into the picture, with nothing more done.
class UprightDecoding
{
public:
    static constexpr int stripRows = 32;

    // upright: the picture being filled, of the placement's upright size, Format_RGB888
    // or Format_Indexed8; conversion: what its colour rows need, none for an indexed one.
    UprightDecoding(QImage &upright, const UprightPlacement &placement, std::optional<SrgbConversion::RgbRows> conversion);
    // Waits for the work under way, also when the decoder gave up.
    ~UprightDecoding();
    UprightDecoding(const UprightDecoding &) = delete;
    UprightDecoding &operator=(const UprightDecoding &) = delete;

    // Where the decoder writes stored rows first to first + stripRows - 1 (first a
    // multiple of stripRows), stride() bytes apart.
    uchar *strip(int first);
    qsizetype stride() const { return m_stride; }

    // Hands on the strip's count rows from first, now decoded.
    void decoded(int first, int count);

    // Returns when every strip is in place.
    void finish();

private:
    QImage &m_upright;
    UprightPlacement m_placement;
    std::optional<SrgbConversion::RgbRows> m_conversion;
    int m_width;
    int m_pixel;
    qsizetype m_stride;
    // Strips in turn, each with the work on it under way; the upright picture's own rows
    // when nothing is turned.
    std::vector<std::vector<uchar>> m_strips;
    std::vector<QFuture<void>> m_work;
};

/*
 * Maps stored pixels to upright ones with three byte distances: a starting point, a step for each
 * stored column and a step for each stored row. place gets them from stepsFor and passes them to
 * the copyPixels made for the pixel size. Because each stored pixel has its own upright place,
 * strips of different rows can be placed in any order.
 */
#include "UprightPlacement.h"

#include <cstring>

UprightPlacement::UprightPlacement(QSize stored, int orientation)
    : m_stored(stored), m_orientation(orientation >= 1 && orientation <= 8 ? orientation : 1)
{
}

QSize UprightPlacement::uprightSize() const
{
    return m_orientation >= 5 ? m_stored.transposed() : m_stored;
}

namespace {

// The stored pixel (x, y) goes to upright byte origin + x * along + y * across.
struct Steps
{
    qsizetype origin;
    qsizetype along;
    qsizetype across;
};

// stride is the upright picture's. Take orientation 6, stored 4 by 3, 3-byte pixels: upright is 3
// wide with a stride of 12, giving {6, 12, -3}. Stored pixel (1, 2) goes to 6 + 12 - 6 = 12, the
// start of upright row 1.
Steps stepsFor(int orientation, QSize stored, qsizetype stride, int pixel)
{
    const qsizetype lastColumn = qsizetype(stored.width() - 1);
    const qsizetype lastRow = qsizetype(stored.height() - 1);
    // As ExifOrientation::upright turns: 2 mirrored, 3 turned half round, 4 flipped,
    // 5 transposed, 6 turned a quarter clockwise, 7 transversed, 8 a quarter anticlockwise.
    switch (orientation) {
    case 2: return {lastColumn * pixel, -pixel, stride};
    case 3: return {lastRow * stride + lastColumn * pixel, -pixel, -stride};
    case 4: return {lastRow * stride, pixel, -stride};
    case 5: return {0, stride, pixel};
    case 6: return {lastRow * pixel, stride, -pixel};
    case 7: return {lastColumn * stride + lastRow * pixel, -stride, -pixel};
    case 8: return {lastColumn * stride, -stride, pixel};
    default: return {0, pixel, stride};
    }
}

template<int pixel>
void copyPixels(const uchar *rows, qsizetype stride, int first, int count, int width, const Steps &steps, uchar *target)
{
    // An upright picture one 4-byte pixel wide has a stride of 4, so a turned one can come here
    // too. That still works, as its single column is contiguous in memory.
    if (steps.along == pixel) { // whole rows, as stored or flipped
        for (int y = 0; y < count; ++y)
            std::memcpy(target + steps.origin + (first + y) * steps.across, rows + y * stride, size_t(width) * pixel);
        return;
    }
    if (steps.along == -pixel) { // rows mirrored
        for (int y = 0; y < count; ++y) {
            const uchar *in = rows + y * stride;
            // Starts at the upright row's last pixel and walks back.
            uchar *out = target + steps.origin + (first + y) * steps.across;
            for (int x = 0; x < width; ++x, in += pixel, out -= pixel)
                std::memcpy(out, in, pixel);
        }
        return;
    }
    // Turned: each stored column becomes an upright row, written a run of the strip's
    // rows at a time.
    for (int x = 0; x < width; ++x) {
        const uchar *in = rows + qsizetype(x) * pixel;
        // first * across skips the places of earlier strips: with across -3 and first 32, writing
        // starts 96 bytes before the origin.
        uchar *out = target + steps.origin + x * steps.along + first * steps.across;
        for (int y = 0; y < count; ++y, in += stride, out += steps.across)
            std::memcpy(out, in, pixel);
    }
}

} // namespace

void UprightPlacement::place(const uchar *rows, qsizetype stride, int first, int count, int bytesPerPixel,
                             QImage &upright) const
{
    const Steps steps = stepsFor(m_orientation, m_stored, upright.bytesPerLine(), bytesPerPixel);
    uchar *const target = upright.bits();
    const int width = m_stored.width();
    // Picks the pixel size at compile time, so each copy has a fixed length. Sizes not listed are
    // treated as 16.
    switch (bytesPerPixel) {
    case 1: return copyPixels<1>(rows, stride, first, count, width, steps, target);
    case 2: return copyPixels<2>(rows, stride, first, count, width, steps, target);
    case 3: return copyPixels<3>(rows, stride, first, count, width, steps, target);
    case 4: return copyPixels<4>(rows, stride, first, count, width, steps, target);
    case 8: return copyPixels<8>(rows, stride, first, count, width, steps, target);
    default: return copyPixels<16>(rows, stride, first, count, width, steps, target);
    }
}

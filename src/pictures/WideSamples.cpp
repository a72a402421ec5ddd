/*
 * Reduces rows of 16-bit samples to 8 bits through a table built once for each call.
 */
#include "WideSamples.h"

#include <vector>

namespace WideSamples {

void fill(QImage &picture, const quint16 *samples, qsizetype rowWords, int bits, int samplesPerPixel)
{
    // A table keeps the division out of the loop over every sample.
    std::vector<uchar> levels(std::size_t(1) << bits);
    for (std::size_t sample = 0; sample < levels.size(); ++sample)
        levels[sample] = toEightBits(quint32(sample), bits);
    // Clears bits above the used ones, which would index past the table's end.
    const quint16 mask = quint16((quint32(1) << bits) - 1);
    const int channels = picture.hasAlphaChannel() ? 4 : 3;
    for (int y = 0; y < picture.height(); ++y) {
        const quint16 *in = samples + y * rowWords;
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, in += samplesPerPixel, out += channels) {
            for (int c = 0; c < channels; ++c)
                out[c] = levels[in[c] & mask];
        }
    }
}

} // namespace WideSamples

#pragma once

#include <QImage>
#include <QtGlobal>

// Samples of more than 8 bits, as 16-bit PNG and TIFF, 10- and 12-bit HEIF and deep
// JPEG XL pictures hold them, brought to the 8 bits a page picture has.
namespace WideSamples {

// sample, of bits bits, rounded to the nearest of 256 levels.
inline uchar toEightBits(quint32 sample, int bits)
{
    const quint32 largest = (quint32(1) << bits) - 1;
    return uchar((qMin(sample, largest) * 255 + largest / 2) / largest);
}

// Fills picture, Format_RGB888 or Format_RGBA8888, from rows of 16-bit samples in the
// machine's byte order, samplesPerPixel to a pixel (the picture's own channels first),
// of which the low bits bits are used; rowWords is the distance between rows in samples.
void fill(QImage &picture, const quint16 *samples, qsizetype rowWords, int bits, int samplesPerPixel);

} // namespace WideSamples

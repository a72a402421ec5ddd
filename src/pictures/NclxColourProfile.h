#pragma once

#include <QByteArray>

// The ICC profile that stands for a colour description given as code points, as HEIF
// and AVIF files give one in place of a profile (ISO/IEC 23091-2, "nclx"): the red,
// green, blue and white chromaticities and the transfer characteristic, so that the
// samples are turned into sRGB by SrgbConversion as an embedded profile's are.
namespace NclxColourProfile {

struct Description
{
    double redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
    int transferCharacteristic;
};

// Empty when the description is sRGB's own or unspecified (the samples are then taken
// as sRGB), or its transfer is one no sRGB page can show (PQ, HLG and the like).
QByteArray iccFor(const Description &description);

} // namespace NclxColourProfile

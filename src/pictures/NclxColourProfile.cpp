#include "NclxColourProfile.h"

#include <lcms2.h>

#include <cmath>
#include <memory>
#include <optional>

namespace NclxColourProfile {

namespace {

struct CurveRelease
{
    void operator()(cmsToneCurve *curve) const { cmsFreeToneCurve(curve); }
};

struct ProfileClose
{
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};

// Little CMS's parametric curve of type 4: Y = (aX + b)^g for X >= d, Y = cX below.
struct Curve
{
    double parameters[5];
};

std::optional<Curve> curveFor(int transfer)
{
    switch (transfer) {
    case 2:  // unspecified: as sRGB
    case 13: // IEC 61966-2-1, sRGB
        return Curve{{2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045}};
    case 1:  // BT.709
    case 6:  // BT.601
    case 14: // BT.2020, 10 bits
    case 15: // BT.2020, 12 bits
        return Curve{{1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081}};
    case 4: // BT.470 System M: gamma 2.2
        return Curve{{2.2, 1, 0, 0, 0}};
    case 5: // BT.470 System B, G: gamma 2.8
        return Curve{{2.8, 1, 0, 0, 0}};
    case 8: // linear
        return Curve{{1, 1, 0, 0, 0}};
    default:
        return std::nullopt;
    }
}

bool near(double a, double b)
{
    return std::abs(a - b) < 0.001;
}

bool isSrgb(const Description &d)
{
    // BT.709's primaries and D65 are sRGB's; BT.709's own transfer is what cameras and
    // encoders write for pictures meant to be seen as sRGB, and viewers show them so.
    const bool primaries = near(d.redX, 0.64) && near(d.redY, 0.33) && near(d.greenX, 0.30) && near(d.greenY, 0.60)
        && near(d.blueX, 0.15) && near(d.blueY, 0.06) && near(d.whiteX, 0.3127) && near(d.whiteY, 0.3290);
    const int t = d.transferCharacteristic;
    return primaries && (t == 1 || t == 2 || t == 6 || t == 13 || t == 14 || t == 15);
}

} // namespace

QByteArray iccFor(const Description &description)
{
    const std::optional<Curve> curve = curveFor(description.transferCharacteristic);
    if (!curve || isSrgb(description))
        return QByteArray();
    const std::unique_ptr<cmsToneCurve, CurveRelease> tone(cmsBuildParametricToneCurve(nullptr, 4, curve->parameters));
    if (!tone)
        return QByteArray();
    const cmsCIExyY white{description.whiteX, description.whiteY, 1};
    const cmsCIExyYTRIPLE primaries{{description.redX, description.redY, 1},
                                    {description.greenX, description.greenY, 1},
                                    {description.blueX, description.blueY, 1}};
    cmsToneCurve *curves[3] = {tone.get(), tone.get(), tone.get()};
    const std::unique_ptr<void, ProfileClose> profile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsUInt32Number size = 0;
    if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size))
        return QByteArray();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size))
        return QByteArray();
    return bytes;
}

} // namespace NclxColourProfile

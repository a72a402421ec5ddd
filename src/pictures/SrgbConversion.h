// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>

// Turns a picture's colours, given in the colour space an embedded ICC profile
// describes, into sRGB, the space the screen, the page and its files assume, by
// Little CMS 2 with the perceptual intent, as a colour-managed viewer shows them: a
// profile built from lookup tables at full precision. Rows are converted on all cores.
class SrgbConversion
{
public:
    // Converts picture in place: the pixels of a Format_RGB888, Format_RGB32,
    // Format_RGBX8888 or Format_RGBA8888 picture (its transparency kept as it is),
    // or the colour table of a Format_Indexed8 one. greyData says the picture was
    // stored as greys, which a grey profile describes: an Indexed8 picture's table, or
    // pixels whose three channels are equal (which an RGB profile may describe too).
    // Otherwise an RGB profile describes it. Leaves the picture as it is when
    // iccProfile is empty, cannot be parsed, or is not of that kind.
    static void apply(QImage &picture, const QByteArray &iccProfile, bool greyData);

    // Whether apply would convert 8-bit samples under iccProfile: grey ones under a grey
    // profile, or RGB ones under an RGB profile.
    static bool converts(const QByteArray &iccProfile, bool greyData);

    // The conversion apply makes of a Format_RGB888 picture's pixels, for a decoder to
    // apply to its rows as they come, from any thread.
    class RgbRows
    {
    public:
        void convert(uchar *rows, int width, int count, qsizetype stride) const;

    private:
        friend class SrgbConversion;
        explicit RgbRows(std::shared_ptr<void> transform) : m_transform(std::move(transform)) {}
        std::shared_ptr<void> m_transform;
    };
    // None when apply would leave such a picture as it is.
    static std::optional<RgbRows> forRgbRows(const QByteArray &iccProfile);
};

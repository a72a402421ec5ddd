// SPDX-License-Identifier: GPL-3.0-or-later
#include "TColor.h"

#include "StandardDesktopColours.h"

TColor TColor::fromRgb(const QColor &colour)
{
    const QRgb rgb = colour.rgb();
    // Red lands in the lowest byte: red 0x11, green 0x22, blue 0x33 gives 0x332211. Alpha is
    // dropped and the top byte stays 0, so the result is not a desktop colour.
    return TColor(std::int32_t(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16)));
}

QPalette::ColorRole TColor::desktopRole(int index)
{
    switch (index) {
    case 5: return QPalette::Base;             // window background
    case 8: return QPalette::WindowText;       // window text, as every unset font colour inherits it
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // 3-D dark shadow
    case 22: return QPalette::Midlight;        // 3-D light
    default: return QPalette::Window;
    }
}

QColor TColor::resolve() const
{
    return resolve(StandardDesktopColours::palette());
}

QColor TColor::resolve(const QPalette &desktop) const
{
    if (isDesktopColour())
        return desktop.color(QPalette::Active, desktopRole(desktopIndex()));
    return QColor(m_value & 0xFF, (m_value >> 8) & 0xFF, (m_value >> 16) & 0xFF);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

// A colour as the page stores it: 0x00BBGGRR for an RGB colour, or, with the top bit
// set, a desktop colour named by the system colour index in its low byte. On a page,
// desktop colours resolve against the standard light set (StandardDesktopColours),
// whatever the desktop's colour scheme; in the program's dialogs, against the
// application palette, Qt's form of the desktop's scheme.
class TColor
{
public:
    constexpr TColor() = default;
    constexpr explicit TColor(std::int32_t value) : m_value(value) {}
    constexpr explicit TColor(std::uint32_t value) : m_value(static_cast<std::int32_t>(value)) {}

    static TColor fromRgb(const QColor &colour);

    constexpr std::int32_t value() const { return m_value; }
    constexpr bool isDesktopColour() const { return m_value < 0; }
    constexpr int desktopIndex() const { return m_value & 0xFF; }

    // The palette role that stands for a desktop colour index.
    static QPalette::ColorRole desktopRole(int index);

    // The colour as a page draws it.
    QColor resolve() const;
    QColor resolve(const QPalette &desktop) const;

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    std::int32_t m_value = 0;
};

inline constexpr TColor clBlack{std::int32_t(0x000000)};
inline constexpr TColor clWhite{std::int32_t(0xFFFFFF)};
inline constexpr TColor clSilver{std::int32_t(0xC0C0C0)};
inline constexpr TColor clGray{std::int32_t(0x808080)};
inline constexpr TColor clWindow{std::uint32_t(0x80000005)};
inline constexpr TColor clWindowText{std::uint32_t(0x80000008)};
inline constexpr TColor clHighlight{std::uint32_t(0x8000000D)};
inline constexpr TColor clHighlightText{std::uint32_t(0x8000000E)};
inline constexpr TColor clBtnFace{std::uint32_t(0x8000000F)};
inline constexpr TColor clBtnShadow{std::uint32_t(0x80000010)};
inline constexpr TColor clBtnHighlight{std::uint32_t(0x80000014)};
inline constexpr TColor cl3DDkShadow{std::uint32_t(0x80000015)};
inline constexpr TColor cl3DLight{std::uint32_t(0x80000016)};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardDesktopColours.h"

namespace {

// Qt's own light palette, the one a desktop without a colour scheme of its own gives.
QPalette standardLight()
{
    QPalette palette;
    // Writing to all groups makes inactive and disabled widgets look like active ones. QColor
    // ignores the alpha byte of a QRgb, so these six-digit values come out opaque. Each setColor
    // also marks the role as explicitly set, which keeps an inherited palette from replacing it.
    const auto set = [&palette](QPalette::ColorRole role, QRgb colour) {
        palette.setColor(QPalette::All, role, QColor(colour));
    };
    set(QPalette::Window, 0xefefef);
    set(QPalette::WindowText, 0x000000);
    set(QPalette::Base, 0xffffff);
    set(QPalette::AlternateBase, 0xf7f7f7);
    set(QPalette::ToolTipBase, 0xffffdc);
    set(QPalette::ToolTipText, 0x000000);
    set(QPalette::PlaceholderText, 0x000000);
    set(QPalette::Text, 0x000000);
    set(QPalette::Button, 0xefefef);
    set(QPalette::ButtonText, 0x000000);
    set(QPalette::BrightText, 0xffffff);
    set(QPalette::Light, 0xffffff);
    set(QPalette::Midlight, 0xcacaca);
    set(QPalette::Dark, 0x9f9f9f);
    set(QPalette::Mid, 0xb8b8b8);
    set(QPalette::Shadow, 0x767676);
    set(QPalette::Highlight, 0x308cc6);
    set(QPalette::HighlightedText, 0xffffff);
    set(QPalette::Link, 0x0000ff);
    set(QPalette::LinkVisited, 0xff00ff);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    set(QPalette::Accent, 0x308cc6);
#endif
    return palette;
}

} // namespace

const QPalette &StandardDesktopColours::palette()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QPalette standard = standardLight();
    return standard;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFont.h"

#include <QFontMetricsF>
#include <cmath>

QString TFont::installedFace(const QString &name)
{
    if (name == QLatin1String("MS Sans Serif"))
        return QStringLiteral("Liberation Sans");
    if (name == QLatin1String("MS Serif"))
        return QStringLiteral("Liberation Serif");
    return name;
}

namespace {

// The character height that gives a cell (ascent plus descent) of the given height.
int characterHeightForCell(QFont font, int cellHeight)
{
    constexpr int probe = 1000;
    font.setPixelSize(probe);
    const qreal cellAtProbe = QFontMetricsF(font).height();
    return std::max(1, int(std::lround(cellHeight * probe / cellAtProbe)));
}

} // namespace

QFont TFont::toQFont() const
{
    QFont font(installedFace(name));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::PreferMatch));
    // The hinting an unscaled desktop gives (fontconfig's slight hinting), asked for by
    // name: Qt turns hinting off for fonts that leave it to the default whenever a screen
    // is scaled, and the page's text would lose its 96-dpi shapes.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    font.setStrikeOut(style & StrikeOut);
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(characterHeightForCell(font, height));
    else
        font.setPixelSize(13);
    // Every attribute is the element's own: none may be taken from a parent's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

TFont TFont::fromQFont(const QFont &font, TColor colour)
{
    TFont result;
    result.name = font.family();
    result.height = font.pixelSize() > 0 ? -font.pixelSize()
                                         : -int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    result.colour = colour;
    result.style = (font.bold() ? Bold : 0) | (font.italic() ? Italic : 0)
        | (font.underline() ? Underline : 0) | (font.strikeOut() ? StrikeOut : 0);
    return result;
}

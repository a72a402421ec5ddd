// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TColor.h"

#include <QFont>
#include <QString>

// A font as the page describes it. A negative height is the character height in
// pixels, a positive one the cell height (character plus internal leading).
struct TFont
{
    enum Style { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
    static constexpr int DefaultCharset = 1;
    static constexpr int AnsiCharset = 0;

    QString name;
    int height = -11;
    int charset = DefaultCharset;
    TColor colour = clWindowText;
    int style = 0;

    // The font every window starts with, and the font dialog too.
    static TFont windowFont() { return {QStringLiteral("MS Sans Serif"), -11, DefaultCharset, clWindowText, 0}; }

    // The installed face that stands for a face name this platform lacks.
    static QString installedFace(const QString &name);

    // The font to draw with: faces mapped to installed ones, no sub-pixel smoothing
    // (so a page drawn on screen and into a picture has the same pixels).
    QFont toQFont() const;

    // The description of a font picked in the font dialog, in the given colour.
    static TFont fromQFont(const QFont &font, TColor colour);

    friend bool operator==(const TFont &, const TFont &) = default;
};

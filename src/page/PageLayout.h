// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PagePanel.h"
#include "TFont.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

// Where every element of a page lies and the styles it starts with, for one of the two
// layouts. Positions are relative to the parent's client area, in pixels at 96 dpi.
struct PageLayout
{
    enum class Image2Parent { Window, PagePanel };

    TColor windowColour;
    TFont windowFont;

    QRect pagePanel;
    PagePanel::Bevel pagePanelBevel;
    QString pagePanelCaption;
    std::optional<TFont> pagePanelFont;   // none: inherits the window's font

    QRect frame;
    PagePanel::Bevel frameBevel;
    QString frameCaption;

    QPoint titlePosition;
    int titleWidth;
    QString titleCaption;

    std::array<QPoint, 12> monthNamePositions;
    std::array<int, 12> monthNameWidths;
    std::optional<TFont> monthNameFont;   // none: inherits from the page panel

    std::array<QPoint, 12> gridPositions;
    std::optional<TFont> gridFont;        // none: inherits from the page panel

    QRect image2;
    Image2Parent image2Parent;

    // The month-font command sets the font of each month name and grid as well as the
    // page panel's (the landscape page), instead of relying on their inheritance.
    bool monthFontSetsEachElement;
    // Scroll bars appear when the client area is smaller than the page.
    bool scrolls;
    // A right-click anywhere on the page opens the picture menu, not only on the picture.
    bool pictureMenuOnWholePage;

    static const PageLayout &portrait();
    static const PageLayout &landscape();
};

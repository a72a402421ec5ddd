// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageLayout.h"

#include <QDate>

namespace {

// The title starts with the year the grids show, as the renderer's default page does.
QString currentYearText()
{
    return QString::number(QDate::currentDate().year());
}

// The picture frame ends at 316 and the page panel starts at 323, so the two do not overlap. Month
// and title positions are relative to the panel, not to the window.
PageLayout makePortrait()
{
    PageLayout layout;
    layout.windowColour = clWhite;
    layout.windowFont = TFont::windowFont();
    layout.pagePanel = QRect(8, 323, 490, 345);
    layout.pagePanelBevel = PagePanel::Bevel::None;
    layout.pagePanelFont = TFont{QStringLiteral("MS Serif"), -8, TFont::AnsiCharset, clWindowText, 0};
    layout.frame = QRect(40, 36, 420, 280);
    layout.frameBevel = PagePanel::Bevel::None;
    layout.frameCaption = QStringLiteral("Inserisci Immagine");
    layout.titlePosition = QPoint(8, 15);
    layout.titleWidth = 475;
    layout.titleCaption = currentYearText();
    for (int m = 0; m < 12; ++m) {
        // Four columns by three rows: July, m = 6, falls in column 2 and row 1, with its name at
        // (248, 144) and its grid at (248, 160).
        const int column = m % 4, row = m / 4;
        layout.monthNamePositions[m] = QPoint(8 + 120 * column, 40 + 104 * row);
        // Names in the first three columns reach the next one and form an unbroken band; the last
        // is as wide as its grid and ends at 483, level with the title's right edge.
        layout.monthNameWidths[m] = column == 3 ? 115 : 120;
        layout.gridPositions[m] = QPoint(8 + 120 * column, 56 + 104 * row);
    }
    layout.image2 = QRect(8, 248, 105, 56);
    layout.image2Parent = PageLayout::Image2Parent::Window;
    layout.monthFontSetsEachElement = false;
    layout.scrolls = false;
    layout.pictureMenuOnWholePage = true;
    return layout;
}

PageLayout makeLandscape()
{
    PageLayout layout;
    layout.windowColour = clWhite;
    layout.windowFont = TFont::windowFont();
    // The panel fills the page here and the frame lies over it. The title starts 8 below the frame
    // and shares its left edge and width.
    layout.pagePanel = QRect(0, 0, 737, 457);
    layout.pagePanelBevel = PagePanel::Bevel::Raised;
    layout.pagePanelCaption = QStringLiteral("Panel1");
    layout.frame = QRect(160, 24, 420, 280);
    layout.frameBevel = PagePanel::Bevel::Raised;
    layout.frameCaption = QStringLiteral("Inserisci immagine");
    layout.titlePosition = QPoint(160, 312);
    layout.titleWidth = 420;
    layout.titleCaption = currentYearText();
    // Down the left side, along the bottom, and up the right side of the picture.
    const std::array<QPoint, 12> names{{{10, 10}, {10, 114}, {10, 218}, {10, 330}, {130, 330}, {250, 330},
                                        {370, 330}, {490, 330}, {610, 330}, {610, 218}, {610, 114}, {610, 10}}};
    for (int m = 0; m < 12; ++m) {
        layout.monthNamePositions[m] = names[m];
        layout.monthNameWidths[m] = 115;
        // The grid starts 14 below the top of its name: January's runs from 24 to 104, clear of
        // February's name at 114.
        layout.gridPositions[m] = names[m] + QPoint(0, 14);
    }
    layout.monthNameFont = TFont{QStringLiteral("MS Serif"), 8, TFont::DefaultCharset, clWindowText, 0};
    layout.gridFont = TFont{QStringLiteral("MS Serif"), -8, TFont::AnsiCharset, clWindowText, 0};
    layout.image2 = QRect(10, 270, 105, 56);
    layout.image2Parent = PageLayout::Image2Parent::PagePanel;
    layout.monthFontSetsEachElement = true;
    layout.scrolls = true;
    // A right click opens the picture menu on the picture only; the keyboard opens it regardless
    // of this setting.
    layout.pictureMenuOnWholePage = false;
    return layout;
}

} // namespace

const PageLayout &PageLayout::portrait()
{
    // Built on the first call and kept for the whole run, so pages can hold a reference to it. The
    // title's year is therefore the one current at that first call.
    static const PageLayout layout = makePortrait();
    return layout;
}

const PageLayout &PageLayout::landscape()
{
    static const PageLayout layout = makeLandscape();
    return layout;
}

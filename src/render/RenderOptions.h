// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaperSheet.h"
#include "YearRange.h"
#include "page/TColor.h"
#include "page/TFont.h"
#include "page/monthgrid/HolidayCalendar.h"

#include <QList>
#include <QString>
#include <optional>

// What one run of the renderer is asked to make. Each setting is applied to the page as
// its menu command applies it, in the order of the members below.
struct RenderOptions
{
    enum class Layout { Portrait, Landscape };
    enum class PictureFormat { Bmp, Jpeg, Png };

    // One page to render: the year text to apply (none: the page as the window starts)
    // and the file to write it to.
    struct Page
    {
        std::optional<QString> year;
        QString fileName;
    };

    Layout layout = Layout::Portrait;
    std::optional<QString> year;
    std::optional<YearRange> years;
    std::optional<QString> picture;
    bool stretch = false;
    std::optional<TFont> titleFont;
    std::optional<TColor> titleColour;
    std::optional<TFont> monthFont;
    std::optional<TColor> namesColour;
    std::optional<TColor> gridColour;
    std::optional<TColor> background;
    // The grids' own settings, which no menu command changes: the weekday of the first
    // column (1 Monday … 7 Sunday) and the days drawn in the holiday colour.
    int weekStart = 1;
    std::optional<HolidayCalendar> holidays;
    TColor holidayColour{std::int32_t(0x0000FF)};
    // Whether the grids draw their selected day; a wall calendar's page draws none.
    bool selectionShown = true;
    // The output's name; "-" for standard output.
    QString out;
    // The output's kind, from --format or the name: a PDF page in vectors, else a page
    // picture in pictureFormat.
    bool pdf = false;
    PictureFormat pictureFormat = PictureFormat::Jpeg;
    // The resolution a page picture is drawn at; 96 is the program's own.
    int dotsPerInch = 96;
    // The paper a PDF page is placed on; none: a PDF page of the page's own size.
    std::optional<PaperSheet> paper;

    // The pages in the order they are written: the one page, or one for each year of
    // the range with "%Y" in the output name replaced by the year.
    QList<Page> pages() const;
};

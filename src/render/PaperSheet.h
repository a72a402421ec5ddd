// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>
#include <QSize>
#include <QString>

// A sheet of paper a PDF page is placed on: its size, its orientation and the margin
// kept blank round the page. The page is fitted into the area inside the margin as the
// portrait window's fit-to-page print fits it: as large as it goes with its proportions,
// anchored at the top-left corner, the blank strip at the right or at the bottom.
struct PaperSheet
{
    static constexpr double marginMillimetres = 10;

    QPageSize size;
    bool landscape = false;

    // "A4", "A3", "A5" or "Letter" (any case); anything else fails with a Failure
    // naming the text.
    static QPageSize parseSize(const QString &text);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The years of a multi-year run, "FROM-TO": both from 1 to 9999, the grids' range,
// FROM not after TO; a single year "YEAR" is the range of that year alone. Anything else
// fails with a Failure naming the text.
struct YearRange
{
    int from = 0;
    int to = 0;

    static YearRange parse(const QString &text);
};

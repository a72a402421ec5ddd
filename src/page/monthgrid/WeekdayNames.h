// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The abbreviated weekday names that every month grid shows in its header row, Sunday
// first. They come from the user's locale and are shared by all grids.
class WeekdayNames
{
public:
    // The name of a weekday, 0 Sunday … 6 Saturday.
    static QString name(int sundayFirstIndex);

    // Reads the names again, after the system announced a change of its regional settings.
    static void reload();

    // The seven names a locale gives, Sunday first; a day it has no text for keeps its
    // built-in English abbreviation.
    static QStringList fromLocale(const QLocale &locale);
};

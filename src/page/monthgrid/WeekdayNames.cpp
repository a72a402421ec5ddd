// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeekdayNames.h"

#include <array>

namespace {

// A static inside the function is built on first use, so no start-up order matters.
QStringList &sharedNames()
{
    static QStringList names;
    return names;
}

} // namespace

QString WeekdayNames::name(int sundayFirstIndex)
{
    // Empty means not loaded yet: fromLocale() fills in seven names whatever the locale, so this
    // loads once and later changes need reload().
    if (sharedNames().isEmpty())
        reload();
    return sharedNames().at(sundayFirstIndex);
}

void WeekdayNames::reload()
{
    sharedNames() = fromLocale(QLocale::system());
}

QStringList WeekdayNames::fromLocale(const QLocale &locale)
{
    static const std::array<const char *, 7> builtIn{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList names;
    for (int day = 0; day < 7; ++day) {
        // QLocale numbers the days 1 Monday … 7 Sunday.
        const QString localName = locale.dayName(day == 0 ? 7 : day, QLocale::ShortFormat);
        names.append(localName.isEmpty() ? QString::fromLatin1(builtIn[day]) : localName);
    }
    return names;
}

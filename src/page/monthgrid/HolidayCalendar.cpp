#include "HolidayCalendar.h"

HolidayCalendar HolidayCalendar::italian()
{
    HolidayCalendar calendar;
    calendar.addSundays();
    calendar.addEasterMonday();
    for (const auto &[month, day] : {std::pair{1, 1}, {1, 6}, {4, 25}, {5, 1}, {6, 2}, {8, 15}, {11, 1}, {12, 8}, {12, 25}, {12, 26}})
        calendar.addYearly(month, day);
    return calendar;
}

QDate HolidayCalendar::easterMonday(int year)
{
    // The anonymous Gregorian computus (Meeus, Jones, Butcher), valid for every year of
    // the proleptic Gregorian calendar the grids hold.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return QDate(year, n / 31, n % 31 + 1).addDays(1);
}

void HolidayCalendar::add(const HolidayCalendar &other)
{
    m_sundays = m_sundays || other.m_sundays;
    m_easterMonday = m_easterMonday || other.m_easterMonday;
    m_yearly.unite(other.m_yearly);
    m_dates.unite(other.m_dates);
}

bool HolidayCalendar::contains(const QDate &date) const
{
    return (m_sundays && date.dayOfWeek() == Qt::Sunday) || (m_easterMonday && date == easterMonday(date.year()))
        || m_yearly.contains({date.month(), date.day()}) || m_dates.contains(date);
}

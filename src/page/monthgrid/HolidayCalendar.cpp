// SPDX-License-Identifier: GPL-3.0-or-later
#include "HolidayCalendar.h"

#include <algorithm>

HolidayCalendar HolidayCalendar::italian()
{
    HolidayCalendar calendar;
    calendar.addSundays();

    // Legge 27 maggio 1949, n. 260, art. 1 and 2 (in force from 1 June 1949): the days
    // no later law has taken away. Its list stands for the years before it as well.
    calendar.addEasterMonday();
    for (const auto &[month, day] : {std::pair{1, 1}, {4, 25}, {5, 1}, {8, 15}, {11, 1}, {12, 8}, {12, 25}, {12, 26}})
        calendar.addYearly(month, day);

    // Legge 5 marzo 1977, n. 54, art. 1 (in force from 8 March 1977) ended Epiphany,
    // St Joseph, Ascension, Corpus Domini and St Peter and Paul as holidays, and "from
    // 1977" moved the Republic's and the national unity's feasts to the first Sunday
    // of June and of November, ending 2 June and 4 November.
    const QDate lastBefore1977Law(1977, 3, 7);
    calendar.addYearly(1, 6, QDate(), lastBefore1977Law);
    calendar.addYearly(3, 19, QDate(), lastBefore1977Law);
    calendar.addAfterEaster(39, QDate(), lastBefore1977Law);   // Ascension, a Thursday
    calendar.addAfterEaster(60, QDate(), lastBefore1977Law);   // Corpus Domini, a Thursday
    calendar.addYearly(6, 29, QDate(), lastBefore1977Law);
    calendar.addYearly(6, 2, QDate(), QDate(1976, 12, 31));
    calendar.addYearly(11, 4, QDate(), QDate(1976, 12, 31));

    // D.P.R. 28 dicembre 1985, n. 792 (in force from 1 January 1986) made Epiphany a
    // holiday again.
    calendar.addYearly(1, 6, QDate(1986, 1, 1), QDate());

    // Legge n. 200 del 1986: for the Republic's 40th anniversary its feast was held on
    // Monday 2 June 1986.
    calendar.addDate(QDate(1986, 6, 2));

    // Legge 20 novembre 2000, n. 336: 2 June is a holiday again from 2001 on.
    calendar.addYearly(6, 2, QDate(2001, 1, 1), QDate());

    // Decreto-legge 22 febbraio 2011, n. 5: 17 March 2011, the 150th anniversary of
    // the unity of Italy, was a holiday for that year only.
    calendar.addDate(QDate(2011, 3, 17));

    // Legge 8 ottobre 2025, n. 151 (in force from 1 January 2026): 4 October, feast of
    // St Francis of Assisi, patron of Italy. Before it the day was only a "solennità
    // civile" (legge 4 marzo 1958, n. 132), never a holiday.
    calendar.addYearly(10, 4, QDate(2026, 1, 1), QDate());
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

bool HolidayCalendar::Rule::matches(const QDate &date) const
{
    if ((first.isValid() && date < first) || (last.isValid() && date > last))
        return false;
    if (month == 0)
        return date == easterMonday(date.year()).addDays(daysAfterEaster - 1);
    return date.month() == month && date.day() == day;
}

void HolidayCalendar::addYearly(int month, int day, const QDate &first, const QDate &last)
{
    addRule(Rule{month, day, 0, first, last});
}

void HolidayCalendar::addAfterEaster(int days, const QDate &first, const QDate &last)
{
    addRule(Rule{0, 0, days, first, last});
}

void HolidayCalendar::addRule(const Rule &rule)
{
    if (!m_rules.contains(rule))
        m_rules.append(rule);
}

void HolidayCalendar::add(const HolidayCalendar &other)
{
    m_sundays = m_sundays || other.m_sundays;
    m_yearly.unite(other.m_yearly);
    for (const Rule &rule : other.m_rules)
        addRule(rule);
    m_dates.unite(other.m_dates);
}

bool HolidayCalendar::contains(const QDate &date) const
{
    if ((m_sundays && date.dayOfWeek() == Qt::Sunday) || m_yearly.contains({date.month(), date.day()})
        || m_dates.contains(date))
        return true;
    return std::any_of(m_rules.cbegin(), m_rules.cend(), [&date](const Rule &rule) { return rule.matches(date); });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <utility>

// Which days a month grid marks as holidays: every Sunday, days that recur each year
// (for all years, or for the years a law gave them), single dates, and days counted
// from Easter. It answers for any date, so a grid keeps the right marks when its year
// changes. An empty calendar marks nothing.
class HolidayCalendar
{
public:
    // Sundays and the days Italian law made national public holidays on each date (a
    // page of any year from 1949 on shows that year's; earlier years take 1949's list).
    // Today: 1 and 6 January, Easter Monday, 25 April, 1 May, 2 June, 15 August,
    // 4 October, 1 November, 8 December, 25 and 26 December.
    static HolidayCalendar italian();

    // The Monday after Gregorian Easter Sunday in the given year.
    static QDate easterMonday(int year);

    void addSundays() { m_sundays = true; }
    void addEasterMonday() { addAfterEaster(1); }
    // A day of every year; 29 February counts in leap years only.
    void addYearly(int month, int day) { m_yearly.insert({month, day}); }
    // A day of every year from first to last, both included.
    void addYearly(int month, int day, const QDate &first, const QDate &last);
    // The day that many days after Easter Sunday, every year or from first to last.
    void addAfterEaster(int days, const QDate &first = QDate(), const QDate &last = QDate());
    void addDate(const QDate &date) { m_dates.insert(date); }
    // Adds every day the other calendar marks.
    void add(const HolidayCalendar &other);

    bool contains(const QDate &date) const;

    friend bool operator==(const HolidayCalendar &, const HolidayCalendar &) = default;

private:
    // A day of a month (month 0: daysAfterEaster days after Easter Sunday) that is a
    // holiday from first to last; an invalid bound leaves that end open.
    struct Rule
    {
        int month = 0;
        int day = 0;
        int daysAfterEaster = 0;
        QDate first;
        QDate last;
        bool matches(const QDate &date) const;
        friend bool operator==(const Rule &, const Rule &) = default;
    };

    void addRule(const Rule &rule);

    bool m_sundays = false;
    QSet<std::pair<int, int>> m_yearly;
    QList<Rule> m_rules;
    QSet<QDate> m_dates;
};

#pragma once

#include <QDate>
#include <QSet>
#include <utility>

// Which days a month grid marks as holidays: every Sunday, days that recur each year,
// single dates, and Easter Monday. It answers for any year, so a grid keeps its marks
// when its year changes. An empty calendar marks nothing.
class HolidayCalendar
{
public:
    // Sundays and Italy's national public holidays: 1 and 6 January, Easter Monday,
    // 25 April, 1 May, 2 June, 15 August, 1 November, 8 December, 25 and 26 December.
    static HolidayCalendar italian();

    // The Monday after Gregorian Easter Sunday in the given year.
    static QDate easterMonday(int year);

    void addSundays() { m_sundays = true; }
    void addEasterMonday() { m_easterMonday = true; }
    // A day of every year; 29 February counts in leap years only.
    void addYearly(int month, int day) { m_yearly.insert({month, day}); }
    void addDate(const QDate &date) { m_dates.insert(date); }
    // Adds every day the other calendar marks.
    void add(const HolidayCalendar &other);

    bool contains(const QDate &date) const;

    friend bool operator==(const HolidayCalendar &, const HolidayCalendar &) = default;

private:
    bool m_sundays = false;
    bool m_easterMonday = false;
    QSet<std::pair<int, int>> m_yearly;
    QSet<QDate> m_dates;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "page/monthgrid/HolidayCalendar.h"

// Which days a grid's holiday calendar marks, in any year.
class TestHolidayCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void easterMonday_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("monday");
        for (const char *date : {"2000-04-24", "2024-04-01", "2025-04-21", "2026-04-06", "2038-04-26",
                                 // The earliest and the latest Easter Sundays: 22 March, 25 April.
                                 "1818-03-23", "2285-03-23", "1943-04-26",
                                 // Easter Sunday on 31 March: the Monday falls in April.
                                 "1991-04-01"}) {
            // The year is taken from the date, so a row needs nothing else; the name of the row is
            // the date itself.
            const QDate monday = QDate::fromString(QLatin1String(date), Qt::ISODate);
            QTest::newRow(date) << monday.year() << monday;
        }
    }

    void easterMonday()
    {
        QFETCH(int, year);
        QFETCH(QDate, monday);
        QCOMPARE(HolidayCalendar::easterMonday(year), monday);
        // Checks the table rather than the calendar: a mistyped date would hardly be a Monday.
        QCOMPARE(monday.dayOfWeek(), int(Qt::Monday));
    }

    void italianHolidays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("marked");
        const auto row = [](const char *name, const char *date, bool marked) {
            QTest::newRow(name) << QDate::fromString(QLatin1String(date), Qt::ISODate) << marked;
        };
        row("New Year", "2026-01-01", true);
        row("Epiphany", "2027-01-06", true);
        row("Easter Sunday", "2026-04-05", true);
        row("Easter Monday", "2026-04-06", true);
        row("Easter Tuesday", "2026-04-07", false);
        // 6 April is Easter Monday in 2026 but a plain Tuesday in 2027, so the moving feast has to
        // be computed for the year of the date asked for.
        row("a year's Easter Monday in another year", "2027-04-06", false);
        row("Liberation Day", "2026-04-25", true);
        row("Labour Day", "2026-05-01", true);
        row("Republic Day", "2026-06-02", true);
        row("Assumption", "2026-08-15", true);
        row("All Saints", "2026-11-01", true);
        row("Immaculate Conception", "2026-12-08", true);
        row("Christmas", "2026-12-25", true);
        row("St Stephen", "2026-12-26", true);
        row("a Sunday", "2026-03-15", true);
        row("a Saturday", "2026-03-14", false);
        row("a plain Monday", "2026-03-16", false);
        // 29 June is a Monday here. It was a national holiday in the rows for 1949 and 1976; now a
        // local calendar has to add it, as datesOfOneYearAndOfEvery does.
        row("a local feast only", "2026-06-29", false);
        row("Christmas Eve", "2026-12-24", false);
        row("St Francis, a Sunday in its first year", "2026-10-04", true);
        // The telling row: 4 October 2026 is a Sunday and marked in any case, while this Monday is
        // marked only because of the feast. The row for 2025 shows the day still unmarked the year
        // before.
        row("St Francis on a Monday", "2027-10-04", true);

        // The days the laws took away and gave back, each on a weekday on both sides of
        // its change.
        row("1949 Epiphany", "1949-01-06", true);
        row("1949 St Joseph", "1949-03-19", true);
        // Ascension falls 39 days and Corpus Domini 60 days after Easter Sunday: from 17 April
        // 1949 that gives 26 May and 16 June.
        row("1949 Ascension", "1949-05-26", true);
        row("1949 Corpus Domini", "1949-06-16", true);
        row("1949 Republic Day", "1949-06-02", true);
        row("1949 St Peter and Paul", "1949-06-29", true);
        row("1949 national unity", "1949-11-04", true);
        row("1949 St Stephen", "1949-12-26", true);
        row("1949 4 October", "1949-10-04", false);
        row("1958 4 October, only a civil solemnity", "1958-10-04", false);
        row("1976 St Joseph", "1976-03-19", true);
        row("1976 Ascension", "1976-05-27", true);
        row("1976 Corpus Domini", "1976-06-17", true);
        row("1976 Republic Day", "1976-06-02", true);
        row("1976 St Peter and Paul", "1976-06-29", true);
        row("1976 national unity", "1976-11-04", true);
        // The change comes within the year 1977: 6 January is still marked, 19 March no longer, so
        // the years in which a day counts differ from feast to feast.
        row("1977 Epiphany, before the law of March", "1977-01-06", true);
        row("1977 St Joseph, after it", "1977-03-19", false);
        row("1977 Ascension", "1977-05-19", false);
        row("1977 Corpus Domini", "1977-06-09", false);
        row("1977 Republic Day", "1977-06-02", false);
        row("1977 St Peter and Paul", "1977-06-29", false);
        row("1977 national unity", "1977-11-04", false);
        row("1978 Epiphany", "1978-01-06", false);
        row("1984 Epiphany", "1984-01-06", false);
        row("1986 Epiphany", "1986-01-06", true);
        // An exception for a single year: the day is unmarked in the rows for 1977, 1987 and 2000,
        // and marked again in 2001.
        row("1986 Republic Day, the 40th anniversary", "1986-06-02", true);
        row("1987 Republic Day", "1987-06-02", false);
        row("2000 Republic Day", "2000-06-02", false);
        row("2001 Republic Day", "2001-06-02", true);
        row("2011 150th anniversary of unity", "2011-03-17", true);
        row("2012 17 March", "2012-03-17", false);
        row("2025 4 October", "2025-10-04", false);
        row("2030 Easter Monday", "2030-04-22", true);
        row("2030 Ascension", "2030-05-30", false);
        // Years before the first change follow the same rules as 1949.
        row("1925 Epiphany, as in 1949", "1925-01-06", true);
    }

    void italianHolidays()
    {
        QFETCH(QDate, date);
        QFETCH(bool, marked);
        QCOMPARE(HolidayCalendar::italian().contains(date), marked);
    }

    void datesOfOneYearAndOfEvery()
    {
        HolidayCalendar local;
        // A yearly 29 February matches in leap years only and does not move to 1 March, which is
        // checked for 2028.
        local.addYearly(2, 29);
        local.addDate(QDate(2027, 6, 29));
        QVERIFY(local.contains(QDate(2028, 2, 29)));
        QVERIFY(!local.contains(QDate(2028, 3, 1)));
        QVERIFY(local.contains(QDate(2027, 6, 29)));
        QVERIFY(!local.contains(QDate(2028, 6, 29)));
        QVERIFY2(!local.contains(QDate(2027, 6, 27)), "no Sundays unless asked for");
        QVERIFY(!HolidayCalendar().contains(QDate(2026, 1, 1)));

        HolidayCalendar both = HolidayCalendar::italian();
        both.add(local);
        // After add the calendar marks what either part marks: the single date and the leap day
        // come from local, the Sundays 25 April and 27 June from the Italian calendar.
        for (const QDate &date : {QDate(2027, 6, 29), QDate(2028, 2, 29), QDate(2027, 4, 25), QDate(2027, 6, 27)})
            QVERIFY2(both.contains(date), qPrintable(date.toString(Qt::ISODate)));
        QVERIFY(!both.contains(QDate(2027, 6, 28)));
    }
};

ALMAVERA_TEST_MAIN(TestHolidayCalendar)
#include "tst_holidaycalendar.moc"

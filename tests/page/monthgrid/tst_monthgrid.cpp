// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "page/ElementStyle.h"
#include "page/Failure.h"
#include "page/monthgrid/Ccalendr.h"
#include "page/monthgrid/WeekdayNames.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>
#include <climits>
#include <cmath>

namespace {

// The page's grids draw in "MS Serif" -8, small enough for a 15 x 10 cell.
TFont pageFont()
{
    TFont font;
    font.name = QStringLiteral("MS Serif");
    font.height = -8;
    font.charset = TFont::AnsiCharset;
    return font;
}

// A window holding grids of the page's size side by side, in creation (tab) order, each
// set to a month.
class GridWindow
{
public:
    // Lays out 115 x 80 grids every 120 pixels: for three grids the window is 20 + 360 = 380 wide
    // and the grids start at x 10, 130 and 250. The window owns them as their parent, so the list
    // holds plain pointers that must not be deleted.
    explicit GridWindow(int gridCount = 1)
    {
        window.resize(20 + 120 * gridCount, 100);
        for (int i = 0; i < gridCount; ++i) {
            auto *grid = new TCCalendar(&window);
            grid->setGeometry(10 + 120 * i, 10, 115, 80);
            ElementStyle::setFont(*grid, pageFont());
            grids.append(grid);
        }
        window.show();
        // Sets the first grid only. The others keep the current date they start with, which the
        // tab and wheel tests use to see that a grid was left alone.
        showMonth(2003, 1);
    }

    TCCalendar &grid(int index = 0) const { return *grids.at(index); }

    // The day goes to 1 first, because each call must leave a valid date: from 31 January, setting
    // the month to 2 would raise the date error. With day 1 any month and year can follow, and the
    // wanted day is set last, when its month is in place.
    void showMonth(int year, int month, int day = 1, int index = 0) const
    {
        TCCalendar &g = grid(index);
        g.SetDateElement(3, 1);
        g.SetDateElement(2, month);
        g.SetDateElement(1, year);
        g.SetDateElement(3, day);
    }

    QWidget window;
    QList<TCCalendar *> grids;
};

// The widget point at the centre of a cell of a 115 x 80 grid (2-pixel edge, 15 x 10 cells).
QPoint centreOf(QPoint cell)
{
    // A column takes 16 pixels and a row 11, each with its line. Cell (2, 3) gives x 2 + 32 + 7 =
    // 41 and y 2 + 33 + 5 = 40.
    return {2 + cell.x() * 16 + 7, 2 + cell.y() * 11 + 5};
}

// The widget rectangle of a cell of a 115 x 80 grid.
QRect rectOf(QPoint cell)
{
    // The line after the cell is left out: cell (2, 3) starts at (34, 35) and covers 15 x 10
    // pixels, so its line lies at x 49.
    return {2 + cell.x() * 16, 2 + cell.y() * 11, 15, 10};
}

// Searches the six week rows, not the header. The result (-1, -1) says that no cell shows the day,
// which derivedGridOverridesItsOperations tests by a negative x.
QPoint cellOfDay(const TCCalendar &grid, int day)
{
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (grid.GetCellText(column, row) == QString::number(day))
                return {column, row};
    return {-1, -1};
}

// Renders at one image pixel per widget pixel. The magenta ground makes any pixel the grid fails
// to paint stand out, and Format_RGB32 keeps the alpha byte at 0xFF, so pixels compare directly
// with qRgb values.
QImage picture(TCCalendar &grid)
{
    QImage image(grid.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    grid.render(&image);
    return image;
}

QRgb rgbOf(const TCCalendar &grid, QPalette::ColorRole role)
{
    return grid.palette().color(QPalette::Active, role).rgb();
}

QStringList weekRow(const TCCalendar &grid, int row)
{
    QStringList texts;
    for (int column = 0; column < 7; ++column)
        texts.append(grid.GetCellText(column, row));
    return texts;
}

// Writes a row of texts compactly, with "-" for an empty cell: "- - 1" becomes two empty strings
// and "1".
QStringList cells(const char *spaceSeparated)
{
    QStringList texts = QString::fromLatin1(spaceSeparated).split(QLatin1Char(' '));
    for (QString &text : texts)
        if (text == QLatin1String("-"))
            text.clear();
    return texts;
}

// Equal but for the rounding of smoothed text drawn in the colour of its background.
bool nearlyEqual(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2 && qAbs(qBlue(a) - qBlue(b)) <= 2;
}

// Changed moves the date and emits OnChange; Ignored leaves the date as it is without a word;
// DateError throws a Failure and leaves the date as it is too.
enum class Outcome { Changed, Ignored, DateError };

// One notch of a usual wheel is an angle of 120, negative when turned towards the user. The event
// goes straight to the receiver, at its centre and without pixel deltas, so it does not depend on
// where the real pointer is.
void sendWheel(QWidget &receiver, int angle)
{
    const QPointF position(receiver.width() / 2.0, receiver.height() / 2.0);
    QWheelEvent event(position, receiver.mapToGlobal(position), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&receiver, &event);
}

// Counts the context menu events that reach the parent. Qt passes such an event from a child to
// its parent when the child ignores it, so the count shows whether the grid lets it through.
class ContextMenuRecorder : public QWidget
{
public:
    int contextMenus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *) override { ++contextMenus; }
};

// A grid that opens a popup menu on a right-click, as the portrait page does.
class PopupParent : public QWidget
{
public:
    PopupParent() { menu.addAction(QStringLiteral("Immagine &Originale")); }

    QMenu menu;

protected:
    // popup returns at once, unlike exec, so the test goes on while the menu is open.
    void contextMenuEvent(QContextMenuEvent *event) override { menu.popup(event->globalPos()); }
};

// A grid that overrides every operation a derived grid may override.
class DerivedGrid : public TCCalendar
{
public:
    using TCCalendar::TCCalendar;

    // Counters and switches for the overrides below. A value of false or 0 hands the question to
    // the base class, so a new DerivedGrid behaves like a TCCalendar apart from counting.
    int changes = 0;
    int updates = 0;
    bool everyYearLeap = false;
    int monthLength = 0;
    int lengthThisMonth = 0;

protected:
    void Change() override
    {
        ++changes;
        TCCalendar::Change();
    }

public:
    int DaysThisMonth() const override
    {
        return lengthThisMonth != 0 ? lengthThisMonth : TCCalendar::DaysThisMonth();
    }
    bool IsLeapYear(int year) const override { return everyYearLeap || TCCalendar::IsLeapYear(year); }
    void UpdateCalendar() override
    {
        ++updates;
        TCCalendar::UpdateCalendar();
    }
    int DaysPerMonth(int year, int month) const override
    {
        return monthLength != 0 ? monthLength : TCCalendar::DaysPerMonth(year, month);
    }
};

} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(TColor)

class TestMonthGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesTheDaysOfAMonth_data();
    void placesTheDaysOfAMonth();
    void headerNamesStartWithTheFirstColumnsWeekday();
    void startOfWeekOutOfRangeMeansMondayAndPlacesTheDaysAgain();
    void weekdayNamesAreSundayFirst();

    void derivedGridOverridesItsOperations();
    void setDateElement_data();
    void setDateElement();
    void failedOrIgnoredChangeKeepsUseCurrentDate();
    void useCurrentDateTakesTodayWhenSwitchedOn();

    void keyboardMovesTheSelection_data();
    void keyboardMovesTheSelection();
    void tabMovesTheFocusAlongTheGrids();
    void readOnlyRefusesTheUsersMovesOnly();

    void mouseSelectsADay_data();
    void mouseSelectsADay();
    void pressOnADayHighlightsItAtOnce();
    void trackingStepsTowardsAPointerOutside_data();
    void trackingStepsTowardsAPointerOutside();
    void secondPressOfADoubleClickDoesNothing();
    void otherButtonsOnlyGiveTheFocus();
    void lostGrabEndsTheTracking();

    void wheelActsOnTheFocusedGrid_data();
    void wheelActsOnTheFocusedGrid();
    void wheelWithoutAFocusedGridDoesNothing();

    void resizeRuleSizesTheCellsFromTheClientArea_data();
    void resizeRuleSizesTheCellsFromTheClientArea();
    void gridLines_data();
    void gridLines();
    void headerCellsAreRaisedButtonFaces();
    void selectedCellIsHighlighted_data();
    void selectedCellIsHighlighted();
    void hiddenSelectionDrawsTheDayLikeAnyOther();
    void sunkenEdge();
    void focusRectangleInvertsEveryOtherOutlinePixel();
    void focusRectangleOnlyOnTheWindowsFocusWidget();
    void textIsCentredWithTruncationAndClipped_data();
    void textIsCentredWithTruncationAndClipped();
    void tooLargeFontKeepsCellsAndLines();
};

// Day placement

void TestMonthGrid::placesTheDaysOfAMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // The number that the top left day cell would have if the days were counted back from 1. A
    // cell holds this value + column + 7 * (row - 1), and is empty below 1 or above the month's
    // length. January 2003 starts on a Wednesday, column 2, so it is 1 - 2 = -1, and day 31 lies
    // 32 cells on: 32 = 4 * 7 + 4, cell (4, 5).
    QTest::addColumn<int>("firstCellDay");
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("firstWeek");
    QTest::addColumn<QStringList>("sixthWeek");
    QTest::addColumn<QPoint>("lastDayCell");

    QTest::newRow("January 2003, Wednesday") << 2003 << 1 << -1 << 31
        << cells("- - 1 2 3 4 5") << cells("- - - - - - -") << QPoint(4, 5);
    QTest::newRow("February 2010, Monday, four rows") << 2010 << 2 << 1 << 28
        << cells("1 2 3 4 5 6 7") << cells("- - - - - - -") << QPoint(6, 4);
    // The fullest layout: the value is 1 - 6 = -5, day 31 lies 36 cells on, and 36 = 5 * 7 + 1
    // puts it into the sixth week.
    QTest::newRow("August 2010, Sunday, six rows") << 2010 << 8 << -5 << 31
        << cells("- - - - - - 1") << cells("30 31 - - - - -") << QPoint(1, 6);
    QTest::newRow("February 2000, leap by 400") << 2000 << 2 << 0 << 29
        << cells("- 1 2 3 4 5 6") << cells("- - - - - - -") << QPoint(1, 5);
    QTest::newRow("February 2004, leap") << 2004 << 2 << -5 << 29
        << cells("- - - - - - 1") << cells("- - - - - - -") << QPoint(6, 5);
    // A year divisible by 100 is a leap year only if 400 divides it too, so 2000 has 29 days in
    // February, while 1900 and 2100 have 28.
    QTest::newRow("February 1900, not leap by 100") << 1900 << 2 << -2 << 28
        << cells("- - - 1 2 3 4") << cells("- - - - - - -") << QPoint(2, 5);
    QTest::newRow("February 2003, not leap") << 2003 << 2 << -4 << 28
        << cells("- - - - - 1 2") << cells("- - - - - - -") << QPoint(4, 5);
    QTest::newRow("February 2100, not leap by 100") << 2100 << 2 << 1 << 28
        << cells("1 2 3 4 5 6 7") << cells("- - - - - - -") << QPoint(6, 4);
}

void TestMonthGrid::placesTheDaysOfAMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCellDay);
    QFETCH(int, days);
    QFETCH(QStringList, firstWeek);
    QFETCH(QStringList, sixthWeek);
    QFETCH(QPoint, lastDayCell);

    GridWindow fixture;
    fixture.showMonth(year, month);
    TCCalendar &grid = fixture.grid();

    QCOMPARE(grid.FirstCellDay(), firstCellDay);
    QCOMPARE(grid.DaysThisMonth(), days);
    QCOMPARE(grid.DaysPerMonth(year, month), days);
    QCOMPARE(grid.IsLeapYear(year), month == 2 && days == 29);
    QCOMPARE(weekRow(grid, 1), firstWeek);
    QCOMPARE(weekRow(grid, 6), sixthWeek);
    QCOMPARE(grid.selectedCell(), QPoint(firstWeek.indexOf(QStringLiteral("1")), 1));

    grid.SetDateElement(3, days);
    QCOMPARE(grid.GetCellText(lastDayCell.x(), lastDayCell.y()), QString::number(days));
    QCOMPARE(grid.selectedCell(), lastDayCell);
}

void TestMonthGrid::headerNamesStartWithTheFirstColumnsWeekday()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    // dayName counts from 1 for Monday to 7 for Sunday, so column + 1 fits a week that starts on
    // Monday, the grid's default.
    const QLocale locale = QLocale::system();
    for (int column = 0; column < 7; ++column)
        QCOMPARE(grid.GetCellText(column, 0), locale.dayName(column + 1, QLocale::ShortFormat));

    // With 7 the week starts on Sunday and ends with day 6, Saturday. August 2010 begins on a
    // Sunday, so its first day moves from column 6 to column 0 and FirstCellDay from -5 to 1.
    grid.SetStartOfWeek(7);
    QCOMPARE(grid.GetCellText(0, 0), locale.dayName(7, QLocale::ShortFormat));
    QCOMPARE(grid.GetCellText(6, 0), locale.dayName(6, QLocale::ShortFormat));
    fixture.showMonth(2010, 8);
    QCOMPARE(grid.FirstCellDay(), 1);
    QCOMPARE(grid.selectedCell(), QPoint(0, 1));
}

void TestMonthGrid::startOfWeekOutOfRangeMeansMondayAndPlacesTheDaysAgain()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    grid.SetStartOfWeek(3);
    QCOMPARE(grid.StartOfWeek(), 3);
    QCOMPARE(grid.FirstCellDay(), 1); // 1 January 2003, a Wednesday, in the first column

    // 9 is no weekday from 1 to 7 and is taken as 1. The days must move at once: the first cell
    // goes from 1 back to -1 and day 1 from column 0 to column 2.
    grid.SetStartOfWeek(9);
    QCOMPARE(grid.StartOfWeek(), 1);
    QCOMPARE(grid.FirstCellDay(), -1);
    QCOMPARE(grid.selectedCell(), QPoint(2, 1));
}

void TestMonthGrid::weekdayNamesAreSundayFirst()
{
    // The list starts with Sunday, while QLocale counts Monday as 1 and Sunday as 7, so the index
    // of a day is its QLocale number modulo 7.
    QCOMPARE(WeekdayNames::fromLocale(QLocale::c()),
             QStringList({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
}

// Date elements

// A derived grid's own month arithmetic, day placement and change notice are the ones
// the grid uses.
void TestMonthGrid::derivedGridOverridesItsOperations()
{
    QWidget window;
    auto *grid = new DerivedGrid(&window);
    grid->setGeometry(10, 10, 115, 80);
    window.show();
    grid->SetDateElement(3, 1);
    grid->SetDateElement(2, 2);
    grid->SetDateElement(1, 2003);
    // The setup above has itself caused updates and changes, so the counters start again here; one
    // accepted change must then cost exactly one of each.
    grid->updates = grid->changes = 0;

    grid->SetDateElement(3, 5);
    QCOMPARE(grid->updates, 1);
    QCOMPARE(grid->changes, 1);

    QCOMPARE(grid->DaysThisMonth(), 28);
    // No update follows the switch: the grid has to ask the overrides whenever a length or a cell
    // text is wanted. Day 28 of February 2003 is in cell (4, 5), so 29 appears in (5, 5).
    grid->everyYearLeap = true;
    QCOMPARE(grid->DaysThisMonth(), 29);
    QCOMPARE(grid->GetCellText(cellOfDay(*grid, 28).x() + 1, cellOfDay(*grid, 28).y()), QStringLiteral("29"));
    grid->monthLength = 20;
    QCOMPARE(grid->DaysThisMonth(), 20);
    QVERIFY(cellOfDay(*grid, 21).x() < 0);

    // A limit of 10 makes day 12 invalid, so the call is ignored: the day stays 5 and the count
    // stays at the 1 reached before.
    grid->lengthThisMonth = 10;
    grid->SetDateElement(3, 12);
    QCOMPARE(grid->GetDateElement(3), 5);
    QVERIFY(cellOfDay(*grid, 11).x() < 0);
    QCOMPARE(grid->changes, 1);
}

void TestMonthGrid::setDateElement_data()
{
    QTest::addColumn<QDate>("start");
    // 1 is the year, 2 the month and 3 the day; another index is ignored.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QDate>("result");

    const QDate jan15(2003, 1, 15);
    const QDate jan31(2003, 1, 31);
    const QDate apr10(2003, 4, 10);
    const QDate leapDay(2004, 2, 29);
    using O = Outcome;
    QTest::newRow("year") << jan15 << 1 << 2009 << O::Changed << QDate(2009, 1, 15);
    QTest::newRow("year 1") << jan15 << 1 << 1 << O::Changed << QDate(1, 1, 15);
    QTest::newRow("year 9999") << jan15 << 1 << 9999 << O::Changed << QDate(9999, 1, 15);
    QTest::newRow("year 0") << jan15 << 1 << 0 << O::Ignored << jan15;
    QTest::newRow("year -5") << jan15 << 1 << -5 << O::Ignored << jan15;
    QTest::newRow("same year") << jan15 << 1 << 2003 << O::Ignored << jan15;
    QTest::newRow("year 10000") << jan15 << 1 << 10000 << O::DateError << jan15;
    QTest::newRow("year 65535") << jan15 << 1 << 65535 << O::DateError << jan15;
    // 67545 would become 2009 if it were cut to 16 bits; it must be refused as the large number it
    // is.
    QTest::newRow("year 65536 + 2009, no wrap") << jan15 << 1 << 65536 + 2009 << O::DateError << jan15;
    QTest::newRow("year INT_MAX") << jan15 << 1 << INT_MAX << O::DateError << jan15;
    QTest::newRow("non-leap year on 29 February") << leapDay << 1 << 2003 << O::DateError << leapDay;
    QTest::newRow("leap year on 29 February") << leapDay << 1 << 2008 << O::Changed << QDate(2008, 2, 29);
    QTest::newRow("month keeps the day") << jan31 << 2 << 3 << O::Changed << QDate(2003, 3, 31);
    QTest::newRow("month 12") << jan15 << 2 << 12 << O::Changed << QDate(2003, 12, 15);
    QTest::newRow("month 13") << jan15 << 2 << 13 << O::Ignored << jan15;
    QTest::newRow("month 65537") << jan15 << 2 << 65537 << O::Ignored << jan15;
    QTest::newRow("same month") << jan15 << 2 << 1 << O::Ignored << jan15;
    // The month is valid but 31 February is not a date, so this is an error and the day is not
    // shortened. A day beyond the month's end, as 31 in April below, is ignored instead, because
    // the day is checked against the month already set.
    QTest::newRow("February on 31 January") << jan31 << 2 << 2 << O::DateError << jan31;
    QTest::newRow("April on 31 January") << jan31 << 2 << 4 << O::DateError << jan31;
    QTest::newRow("day") << apr10 << 3 << 30 << O::Changed << QDate(2003, 4, 30);
    QTest::newRow("day 31 in April") << apr10 << 3 << 31 << O::Ignored << apr10;
    QTest::newRow("same day") << apr10 << 3 << 10 << O::Ignored << apr10;
    QTest::newRow("day 29 in a leap February") << QDate(2004, 2, 1) << 3 << 29 << O::Changed << leapDay;
    QTest::newRow("day 29 in February 2003") << QDate(2003, 2, 1) << 3 << 29 << O::Ignored << QDate(2003, 2, 1);
    QTest::newRow("index 0") << jan15 << 0 << 5 << O::Ignored << jan15;
    QTest::newRow("index 4") << jan15 << 4 << 5 << O::Ignored << jan15;
}

void TestMonthGrid::setDateElement()
{
    QFETCH(QDate, start);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(Outcome, outcome);
    QFETCH(QDate, result);

    GridWindow fixture;
    fixture.showMonth(start.year(), start.month(), start.day());
    TCCalendar &grid = fixture.grid();
    // Taken before the call, to prove afterwards that an ignored or failed change leaves both the
    // selection and the picture as they were.
    const QPoint selectedBefore = grid.selectedCell();
    const QImage pictureBefore = picture(grid);
    QSignalSpy changes(&grid, &TCCalendar::OnChange);

    // QFAIL is reached only if nothing was thrown; it returns from the test, so the comparisons
    // below run only after the expected Failure.
    if (outcome == Outcome::DateError) {
        try {
            grid.SetDateElement(index, value);
            QFAIL("no date error");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), QStringLiteral("Invalid argument to date encode"));
        }
    } else {
        grid.SetDateElement(index, value);
    }

    QCOMPARE(grid.CalendarDate(), result);
    QCOMPARE(changes.count(), outcome == Outcome::Changed ? 1 : 0);
    QCOMPARE(grid.GetDateElement(1), result.year());
    QCOMPARE(grid.GetDateElement(2), result.month());
    QCOMPARE(grid.GetDateElement(3), result.day());
    QCOMPARE(grid.selectedCell(), cellOfDay(grid, result.day()));
    if (outcome != Outcome::Changed) {
        QCOMPARE(grid.selectedCell(), selectedBefore);
        QCOMPARE(picture(grid), pictureBefore);
    }
}

void TestMonthGrid::failedOrIgnoredChangeKeepsUseCurrentDate()
{
    TCCalendar grid;
    QVERIFY(grid.UseCurrentDate());
    QCOMPARE(grid.CalendarDate(), QDate::currentDate());
    QCOMPARE(grid.GetDateElement(0), -1);
    QVERIFY_THROWS_EXCEPTION(Failure, grid.SetDateElement(1, 10000));
    grid.SetDateElement(2, 13);
    QVERIFY(grid.UseCurrentDate());

    // The year has to differ from the one shown, since setting the same year is ignored and would
    // leave UseCurrentDate on. The accepted change turns it off.
    grid.SetDateElement(1, grid.CalendarDate().year() == 2003 ? 2004 : 2003);
    QVERIFY(!grid.UseCurrentDate());
}

void TestMonthGrid::useCurrentDateTakesTodayWhenSwitchedOn()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    QVERIFY(!grid.UseCurrentDate());
    grid.SetUseCurrentDate(true);
    QVERIFY(grid.UseCurrentDate());
    QCOMPARE(grid.CalendarDate(), QDate::currentDate());
    QCOMPARE(grid.selectedCell(), cellOfDay(grid, QDate::currentDate().day()));

    fixture.showMonth(2003, 1);
    // On takes today's date, and off again keeps it: the grid does not go back to January 2003.
    grid.SetUseCurrentDate(true);
    grid.SetUseCurrentDate(false);
    QVERIFY(!grid.UseCurrentDate());
    QCOMPARE(grid.CalendarDate(), QDate::currentDate());
}

// Keyboard

void TestMonthGrid::keyboardMovesTheSelection_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("day");

    const QDate jan1(2003, 1, 1);   // Wednesday, cell (2, 1)
    const QDate jan5(2003, 1, 5);   // cell (6, 1)
    const QDate jan12(2003, 1, 12); // cell (6, 2)
    const QDate jan31(2003, 1, 31); // cell (4, 5)
    const QDate aug1(2010, 8, 1);   // Sunday, cell (6, 1)
    const QDate aug2(2010, 8, 2);   // cell (0, 2)
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Right") << jan1 << int(Qt::Key_Right) << none << 2;
    QTest::newRow("Shift+Right acts as Right") << jan1 << int(Qt::Key_Right) << shift << 2;
    // A move that would end in an empty cell is refused as a whole: the selection stays and no
    // nearer day is taken.
    QTest::newRow("Left into an empty cell") << jan1 << int(Qt::Key_Left) << none << 1;
    QTest::newRow("Down") << jan1 << int(Qt::Key_Down) << none << 8;
    QTest::newRow("Up from the first week") << jan1 << int(Qt::Key_Up) << none << 1;
    QTest::newRow("Up") << jan12 << int(Qt::Key_Up) << none << 5;
    QTest::newRow("Right at the last column") << jan5 << int(Qt::Key_Right) << none << 5;
    QTest::newRow("Home into an empty cell") << jan1 << int(Qt::Key_Home) << none << 1;
    QTest::newRow("Home") << jan12 << int(Qt::Key_Home) << none << 6;
    QTest::newRow("End") << jan1 << int(Qt::Key_End) << none << 5;
    QTest::newRow("Page Down to the last week") << aug2 << int(Qt::Key_PageDown) << none << 30;
    // 1 August 2010 is in cell (6, 1). The page reaches row 6, but column 6 ends with day 29 in
    // row 5, so the target is empty and the day stays 1.
    QTest::newRow("Page Down into an empty cell") << aug1 << int(Qt::Key_PageDown) << none << 1;
    QTest::newRow("Page Up from the second week") << jan12 << int(Qt::Key_PageUp) << none << 5;
    QTest::newRow("Page Up into an empty cell") << QDate(2010, 8, 31) << int(Qt::Key_PageUp) << none << 31;
    // Day 31 is in cell (4, 5); the move stops at row 1, below the header, where column 4 has day
    // 3.
    QTest::newRow("Page Up limited to the first week") << jan31 << int(Qt::Key_PageUp) << none << 3;
    QTest::newRow("Ctrl+Home into an empty cell") << jan12 << int(Qt::Key_Home) << ctrl << 12;
    QTest::newRow("Ctrl+Home") << QDate(2010, 2, 20) << int(Qt::Key_Home) << ctrl << 1;
    // The target is the last cell, (6, 6), 41 places after the first. Even a month starting on
    // Sunday would need a day 36 there, so it is empty in every month.
    QTest::newRow("Ctrl+End never finds a day") << QDate(2010, 8, 31) << int(Qt::Key_End) << ctrl << 31;
    QTest::newRow("Ctrl+Page Up") << jan31 << int(Qt::Key_PageUp) << ctrl << 3;
    QTest::newRow("Ctrl+Page Down") << aug2 << int(Qt::Key_PageDown) << ctrl << 30;
    // Goes to the first column of the same week: 12 January is in the week of the 6th. From the
    // 5th that column is empty, so the day stays.
    QTest::newRow("Ctrl+Left") << jan12 << int(Qt::Key_Left) << ctrl << 6;
    QTest::newRow("Ctrl+Left into an empty cell") << jan5 << int(Qt::Key_Left) << ctrl << 5;
    QTest::newRow("Ctrl+Right") << QDate(2003, 1, 6) << int(Qt::Key_Right) << ctrl << 12;
    QTest::newRow("Ctrl+Down only scrolls") << jan1 << int(Qt::Key_Down) << ctrl << 1;
    QTest::newRow("Ctrl+Up only scrolls") << jan12 << int(Qt::Key_Up) << ctrl << 12;
    QTest::newRow("Enter") << jan12 << int(Qt::Key_Return) << none << 12;
    QTest::newRow("F2") << jan12 << int(Qt::Key_F2) << none << 12;
}

void TestMonthGrid::keyboardMovesTheSelection()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, day);

    GridWindow fixture;
    fixture.showMonth(start.year(), start.month(), start.day());
    TCCalendar &grid = fixture.grid();
    grid.setFocus();
    QSignalSpy changes(&grid, &TCCalendar::OnChange);

    QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(grid.GetDateElement(3), day);
    QCOMPARE(grid.selectedCell(), cellOfDay(grid, day));
    QCOMPARE(changes.count(), day == start.day() ? 0 : 1);
    QCOMPARE(grid.CalendarDate().month(), start.month());
}

void TestMonthGrid::tabMovesTheFocusAlongTheGrids()
{
    GridWindow fixture(3);
    // Kept because the second and third grids show the current date, which the test cannot know
    // beforehand. Tab must move the focus and leave the dates alone.
    const QDate secondGridsDate = fixture.grid(1).CalendarDate();
    fixture.grid(0).setFocus();
    QTest::keyClick(&fixture.grid(0), Qt::Key_Tab);
    QCOMPARE(fixture.window.focusWidget(), &fixture.grid(1));
    QTest::keyClick(&fixture.grid(1), Qt::Key_Tab);
    QCOMPARE(fixture.window.focusWidget(), &fixture.grid(2));
    QTest::keyClick(&fixture.grid(2), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(fixture.window.focusWidget(), &fixture.grid(1));
    QCOMPARE(fixture.grid(0).CalendarDate(), QDate(2003, 1, 1));
    QCOMPARE(fixture.grid(1).CalendarDate(), secondGridsDate);
}

void TestMonthGrid::readOnlyRefusesTheUsersMovesOnly()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    grid.setFocus();
    grid.SetReadOnly(true);
    QVERIFY(grid.ReadOnly());

    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centreOf(cellOfDay(grid, 15)));
    sendWheel(grid, -120);
    QCOMPARE(grid.CalendarDate(), QDate(2003, 1, 1));
    QCOMPARE(grid.selectedCell(), QPoint(2, 1));

    // Read-only binds the user only: the program can still set the date, and the selection
    // follows.
    grid.SetDateElement(3, 20);
    QCOMPARE(grid.selectedCell(), cellOfDay(grid, 20));
}

// Mouse

void TestMonthGrid::mouseSelectsADay_data()
{
    // January 2003: day 1 at (2, 1), 15 at (2, 3), 20 at (0, 4); (0, 1) and (5, 5) are empty.
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("day");

    const QPoint day15 = centreOf({2, 3});
    QTest::newRow("click on 15") << day15 << day15 << 15;
    // The point is on the lines right of and below cell (2, 3), at x 49 and y 45. A line belongs
    // to the cell before it, so this still selects 15.
    QTest::newRow("click on the line after 15") << QPoint(2 + 2 * 16 + 15, 2 + 3 * 11 + 10)
                                                << QPoint(2 + 2 * 16 + 15, 2 + 3 * 11 + 10) << 15;
    QTest::newRow("drag from 15 to 20") << day15 << centreOf({0, 4}) << 20;
    QTest::newRow("drag from 15 onto an empty cell") << day15 << centreOf({5, 5}) << 15;
    QTest::newRow("drag from 15 onto the header") << day15 << centreOf({4, 0}) << 15;
    QTest::newRow("drag from 15 out of the grid") << day15 << QPoint(200, 40) << 15;
    QTest::newRow("click on an empty cell") << centreOf({0, 1}) << centreOf({0, 1}) << 1;
    QTest::newRow("click on the header") << centreOf({3, 0}) << centreOf({3, 0}) << 1;
    // A press on the header starts no tracking, so the release on a day selects nothing.
    QTest::newRow("press on the header, release on 15") << centreOf({2, 0}) << day15 << 1;
    QTest::newRow("click on the edge") << QPoint(1, 1) << QPoint(1, 1) << 1;
}

void TestMonthGrid::mouseSelectsADay()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, day);

    GridWindow fixture(2);
    fixture.grid(1).setFocus();
    TCCalendar &grid = fixture.grid();
    QSignalSpy changes(&grid, &TCCalendar::OnChange);

    QTest::mousePress(&grid, Qt::LeftButton, {}, pressAt);
    QCOMPARE(fixture.window.focusWidget(), &grid);
    QTest::mouseMove(&grid, releaseAt);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, releaseAt);

    QCOMPARE(grid.GetDateElement(3), day);
    QCOMPARE(grid.selectedCell(), cellOfDay(grid, day));
    QCOMPARE(changes.count(), day == 1 ? 0 : 1);
}

void TestMonthGrid::pressOnADayHighlightsItAtOnce()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    QTest::mousePress(&grid, Qt::LeftButton, {}, centreOf({2, 3}));
    QCOMPARE(grid.selectedCell(), QPoint(2, 3));
    // The press moves the selected cell at once, but the date follows only on release.
    QCOMPARE(grid.GetDateElement(3), 1);
    const QImage image = picture(grid);
    // One pixel right of the corner, because the focus rectangle inverts the corner itself and
    // leaves this one in the plain highlight colour. The cell left behind has the background
    // again.
    QCOMPARE(image.pixel(rectOf({2, 3}).topLeft() + QPoint(1, 0)), rgbOf(grid, QPalette::Highlight));
    QCOMPARE(image.pixel(rectOf({2, 1}).topLeft() + QPoint(1, 0)), rgbOf(grid, QPalette::Window));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centreOf({2, 3}));
    QCOMPARE(grid.GetDateElement(3), 15);
}

void TestMonthGrid::trackingStepsTowardsAPointerOutside_data()
{
    // January 2003; the pointer is held outside the cells until the steps come to rest.
    QTest::addColumn<QPoint>("pressCell");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("restingCell");

    QTest::newRow("left, to column 0") << QPoint(2, 3) << QPoint(-10, centreOf({0, 3}).y()) << QPoint(0, 3);
    QTest::newRow("left, stops before an empty cell") << QPoint(3, 1) << QPoint(-10, centreOf({0, 1}).y())
                                                       << QPoint(2, 1);
    QTest::newRow("right, to column 6") << QPoint(2, 3) << QPoint(2 + 113, centreOf({0, 3}).y()) << QPoint(6, 3);
    // Seven columns with their lines take 7 * 16 = 112 pixels. A pointer at client x 112 does not
    // count as outside yet, one at 113 does.
    QTest::newRow("right, at x 112 no step") << QPoint(2, 3) << QPoint(2 + 112, centreOf({0, 3}).y())
                                             << QPoint(2, 3);
    QTest::newRow("up over the header, to row 1") << QPoint(4, 4) << centreOf({4, 0}) << QPoint(4, 1);
    // Seven rows with their lines take 77 pixels, so client y 78 is below them. Column 4 ends with
    // day 31 in row 5; the empty cell in row 6 stops the steps.
    QTest::newRow("down, stops at the last day") << QPoint(4, 1) << QPoint(centreOf({4, 0}).x(), 2 + 78)
                                                 << QPoint(4, 5);
    // Both directions go together in one step: (3, 3), then (2, 2). The next, (1, 1), is empty,
    // and the selection does not slide on along one axis.
    QTest::newRow("up and left, stops before an empty cell") << QPoint(4, 4) << QPoint(-10, -10) << QPoint(2, 2);
}

void TestMonthGrid::trackingStepsTowardsAPointerOutside()
{
    QFETCH(QPoint, pressCell);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, restingCell);

    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    QTest::mousePress(&grid, Qt::LeftButton, {}, centreOf(pressCell));
    QTest::mouseMove(&grid, pointer);
    // The steps come while the event loop runs, so the test waits for them. The extra 200 ms then
    // show that the selection has come to rest; without them the row that expects no step would
    // prove nothing.
    QTRY_COMPARE(grid.selectedCell(), restingCell);
    QTest::qWait(200);
    QCOMPARE(grid.selectedCell(), restingCell);
    // Tracking moves only the selection; the release below makes the resting cell the date. The
    // wait after it shows that the steps have ended.
    QCOMPARE(grid.GetDateElement(3), 1);

    QTest::mouseRelease(&grid, Qt::LeftButton, {}, pointer);
    const int day = grid.GetCellText(restingCell.x(), restingCell.y()).toInt();
    QCOMPARE(grid.GetDateElement(3), day);
    QTest::qWait(150);
    QCOMPARE(grid.selectedCell(), restingCell);
}

void TestMonthGrid::secondPressOfADoubleClickDoesNothing()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centreOf({2, 3}));
    // The double click arrives on the cell of day 20, after a click on 15. Neither it nor its
    // release may start a selection, so 15 stays.
    QTest::mouseDClick(&grid, Qt::LeftButton, {}, centreOf({0, 4}));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centreOf({0, 4}));
    QCOMPARE(grid.GetDateElement(3), 15);
    QCOMPARE(grid.selectedCell(), QPoint(2, 3));
}

void TestMonthGrid::otherButtonsOnlyGiveTheFocus()
{
    ContextMenuRecorder parent;
    parent.resize(200, 100);
    auto *grid = new TCCalendar(&parent);
    grid->setGeometry(10, 10, 115, 80);
    auto *other = new QLineEdit(&parent);
    other->setGeometry(130, 10, 60, 20);
    parent.show();
    other->setFocus();
    grid->SetDateElement(3, 1);

    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        other->setFocus();
        QTest::mousePress(grid, button, {}, centreOf(cellOfDay(*grid, 15)));
        QCOMPARE(parent.focusWidget(), grid);
        QTest::mouseRelease(grid, button, {}, centreOf(cellOfDay(*grid, 15)));
        QCOMPARE(grid->GetDateElement(3), 1);
        QCOMPARE(grid->selectedCell(), cellOfDay(*grid, 1));
    }

    // The presses above, sent straight to the widget, make no context menu request, so one is sent
    // here. The grid must leave it unhandled for the parent around it.
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, centreOf({2, 3}), grid->mapToGlobal(centreOf({2, 3})));
    QApplication::sendEvent(grid, &menuRequest);
    QCOMPARE(parent.contextMenus, 1);
}

// A right-click during a drag opens the portrait page's popup menu, which takes the
// pointer: the grid never sees the release, so the tracking and its steps end there,
// without a click. The next click works as ever.
void TestMonthGrid::lostGrabEndsTheTracking()
{
    PopupParent parent;
    parent.resize(200, 100);
    auto *grid = new TCCalendar(&parent);
    grid->setGeometry(10, 10, 115, 80);
    ElementStyle::setFont(*grid, pageFont());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    grid->SetDateElement(3, 1);
    grid->SetDateElement(2, 1);
    grid->SetDateElement(1, 2003);
    // The events go to the window, not to the grid, so that Qt delivers them through its own
    // handling of the grabbing widget and of popups. Positions are therefore in window
    // coordinates, with the grid's place added.
    QWindow *window = parent.windowHandle();
    const QPoint origin = grid->pos();

    QTest::mousePress(window, Qt::LeftButton, {}, origin + centreOf({5, 3}));
    QCOMPARE(grid->selectedCell(), QPoint(5, 3));
    const QPoint leftOfTheGrid = origin + QPoint(-5, centreOf({5, 3}).y());
    QTest::mouseMove(window, leftOfTheGrid);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, leftOfTheGrid);
    QTRY_VERIFY(QApplication::activePopupWidget() == &parent.menu);
    const QPoint selected = grid->selectedCell();
    // Column 0 must not be reached yet: only then could further steps still be taken, which the
    // 300 ms wait would reveal.
    QVERIFY(selected.x() > 0);
    QTest::qWait(300);
    QCOMPARE(grid->selectedCell(), selected);

    parent.menu.close();
    QTest::mouseRelease(window, Qt::LeftButton, {}, leftOfTheGrid);
    QTest::qWait(150);
    QCOMPARE(grid->selectedCell(), selected);
    QCOMPARE(grid->GetDateElement(3), 1);

    QTest::mouseClick(window, Qt::LeftButton, {}, origin + centreOf({2, 3}));
    QCOMPARE(grid->GetDateElement(3), 15);
}

// Wheel

void TestMonthGrid::wheelActsOnTheFocusedGrid_data()
{
    // January 2003 from day 1 at (2, 1); 29 at (2, 5) is the last day of that column.
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<QString>("pointerOver");
    QTest::addColumn<int>("day");

    const QString focused = QStringLiteral("focused grid");
    const QString other = QStringLiteral("other grid");
    const QString window = QStringLiteral("window");
    QTest::newRow("one step towards the user") << QList<int>{-120} << focused << 8;
    QTest::newRow("two steps in one turn") << QList<int>{-240} << focused << 15;
    // A step needs 120. Two turns of -60 add up to one, -119 alone moves nothing, and -240 makes
    // two.
    QTest::newRow("half steps add up") << QList<int>{-60, -60} << focused << 8;
    QTest::newRow("less than a step") << QList<int>{-119} << focused << 1;
    QTest::newRow("away from the user on the first week") << QList<int>{120} << focused << 1;
    QTest::newRow("down and up") << QList<int>{-360, 120} << focused << 15;
    // Six steps are asked for, but column 2 has 1, 8, 15, 22 and 29 and then an empty cell. The
    // steps are taken one by one, so the selection ends on 29 and is not refused as a page move
    // is.
    QTest::newRow("stops before an empty cell") << QList<int>{-720} << focused << 29;
    QTest::newRow("pointer over another grid") << QList<int>{-120} << other << 8;
    QTest::newRow("pointer over the window") << QList<int>{-240} << window << 15;
}

void TestMonthGrid::wheelActsOnTheFocusedGrid()
{
    QFETCH(QList<int>, turns);
    QFETCH(QString, pointerOver);
    QFETCH(int, day);

    GridWindow fixture(2);
    TCCalendar &grid = fixture.grid(0);
    grid.setFocus();
    // The turn acts on the focused grid wherever the pointer is, so the receiver may be the other
    // grid or the window around them.
    QWidget &receiver = pointerOver == QLatin1String("other grid") ? static_cast<QWidget &>(fixture.grid(1))
        : pointerOver == QLatin1String("window")                  ? fixture.window
                                                                   : static_cast<QWidget &>(grid);
    for (int angle : turns)
        sendWheel(receiver, angle);

    QCOMPARE(grid.GetDateElement(3), day);
    QCOMPARE(grid.selectedCell(), cellOfDay(grid, day));
    QCOMPARE(fixture.grid(1).CalendarDate().day(), QDate::currentDate().day());
}

void TestMonthGrid::wheelWithoutAFocusedGridDoesNothing()
{
    GridWindow fixture;
    auto *edit = new QLineEdit(&fixture.window);
    edit->show();
    edit->setFocus();
    sendWheel(fixture.grid(), -120);
    QCOMPARE(fixture.grid().GetDateElement(3), 1);
}

// Size and drawing

void TestMonthGrid::resizeRuleSizesTheCellsFromTheClientArea_data()
{
    // A cell gets the client size less the six inner lines, divided by seven and rounded down.
    // Width 115: 111 - 6 = 105, so 15. Width 114: 104 / 7 is cut to 14, and the same rule on
    // height 79 gives (75 - 6) / 7 = 9.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("rowHeight");

    QTest::newRow("page grid") << QSize(115, 80) << 15 << 10;
    QTest::newRow("one pixel short of a line") << QSize(114, 79) << 14 << 9;
    QTest::newRow("with strips") << QSize(125, 90) << 16 << 11;
    QTest::newRow("small") << QSize(60, 40) << 7 << 4;
}

void TestMonthGrid::resizeRuleSizesTheCellsFromTheClientArea()
{
    QFETCH(QSize, size);
    QFETCH(int, columnWidth);
    QFETCH(int, rowHeight);

    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    ElementStyle::setColour(grid, TColor(std::int32_t(0x0000FF))); // red
    grid.resize(size);
    QCOMPARE(grid.columnWidth(), columnWidth);
    QCOMPARE(grid.rowHeight(), rowHeight);

    // Right of the columns' trailing lines and below the rows' the client area is background.
    const QImage image = picture(grid);
    // Past the line after the last column and row. At 125 x 90 that is x 2 + 7 * 17 = 121 and y 2
    // + 7 * 12 = 86, which leaves strips two pixels wide inside the edge; at 115 x 80 no pixel is
    // left to check.
    const int columnsEnd = 2 + 7 * (columnWidth + 1);
    const int rowsEnd = 2 + 7 * (rowHeight + 1);
    for (int y = 2; y < size.height() - 2; ++y)
        for (int x = 2; x < size.width() - 2; ++x)
            if (x >= columnsEnd || y >= rowsEnd)
                QCOMPARE(image.pixel(x, y), qRgb(255, 0, 0));
}

void TestMonthGrid::gridLines_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QRgb>("weekLine");

    QTest::newRow("window colour") << clWindow << qRgb(0xC0, 0xC0, 0xC0);
    // Lines of the weeks are silver, so on a silver background they change to grey, or they could
    // not be seen. One step beside silver, as in the next row, they stay silver: the comparison is
    // exact.
    QTest::newRow("silver") << clSilver << qRgb(0x80, 0x80, 0x80);
    QTest::newRow("almost silver") << TColor(std::int32_t(0xC1C0C0)) << qRgb(0xC0, 0xC0, 0xC0);
    QTest::newRow("gray") << clGray << qRgb(0xC0, 0xC0, 0xC0);
    QTest::newRow("button face, a desktop colour") << clBtnFace << qRgb(0xC0, 0xC0, 0xC0);
}

void TestMonthGrid::gridLines()
{
    QFETCH(TColor, colour);
    QFETCH(QRgb, weekLine);

    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    ElementStyle::setColour(grid, colour);
    const QImage image = picture(grid);
    const QRgb black = qRgb(0, 0, 0);

    // Client coordinates: vertical lines after each column, horizontal lines below each row.
    for (int x : {15, 31, 47, 63, 79, 95}) {
        // The header's part of a vertical line is black, down to and including the line below the
        // header at y 10; from y 11 it has the weeks' colour. The x values are 16 * n - 1. A
        // seventh line would be at 111, outside the client width of 0 to 110.
        for (int y = 0; y <= 10; ++y)
            QCOMPARE(image.pixel(2 + x, 2 + y), black);
        for (int y = 11; y <= 75; ++y)
            QCOMPARE(image.pixel(2 + x, 2 + y), weekLine);
    }
    for (int x = 0; x <= 110; ++x) {
        QCOMPARE(image.pixel(2 + x, 2 + 10), black);
        for (int y : {21, 32, 43, 54, 65})
            QCOMPARE(image.pixel(2 + x, 2 + y), weekLine);
    }
    // Week cells between the lines, as the empty first cell, show the background.
    QCOMPARE(image.pixel(rectOf({0, 1}).center()), colour.resolve().rgb());
}

void TestMonthGrid::headerCellsAreRaisedButtonFaces()
{
    // Text in the face colour leaves the header's fill and edges alone.
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    ElementStyle::setColour(grid, TColor(std::int32_t(0x00FF00))); // green
    TFont font = pageFont();
    font.colour = clBtnFace;
    ElementStyle::setFont(grid, font);
    const QImage image = picture(grid);
    const QRgb face = rgbOf(grid, QPalette::Button);
    const QRgb shadow = rgbOf(grid, QPalette::Dark);
    const QRgb highlight = rgbOf(grid, QPalette::Light);

    for (int column = 0; column < 7; ++column) {
        const QRect cell = rectOf({column, 0});
        for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
            QCOMPARE(image.pixel(cell.left(), y), highlight);
            QCOMPARE(image.pixel(cell.right(), y), shadow);
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                QVERIFY(nearlyEqual(image.pixel(x, y), face));
        }
        for (int x = cell.left(); x <= cell.right(); ++x)
            QCOMPARE(image.pixel(x, cell.top()), highlight); // drawn last, over the shadow's corner
        for (int x = cell.left() + 1; x <= cell.right(); ++x)
            QCOMPARE(image.pixel(x, cell.bottom()), shadow);
    }
}

void TestMonthGrid::selectedCellIsHighlighted_data()
{
    QTest::addColumn<bool>("windowActive");
    QTest::newRow("active window") << true;
    QTest::newRow("inactive window") << false;
}

// The selected day has the active highlight also in a window that is not active, as
// right after a dialog has closed: a desktop's grey inactive highlight would make it
// flicker on the screen, and the page is the same in either state.
void TestMonthGrid::selectedCellIsHighlighted()
{
    QFETCH(bool, windowActive);
    GridWindow fixture;
    // The inactive highlight is made different from the active one, since with equal colours an
    // inactive window would prove nothing. The grids inherit the palette from the window.
    QPalette greyWhenInactive = fixture.window.palette();
    greyWhenInactive.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    greyWhenInactive.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    fixture.window.setPalette(greyWhenInactive);
    // The focus elsewhere in the window, so that no focus rectangle covers the cell.
    auto *focusTaker = new QLineEdit(&fixture.window);
    focusTaker->setGeometry(0, 95, 10, 5);
    focusTaker->show();
    fixture.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    focusTaker->setFocus();
    QWidget other;
    if (!windowActive) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!fixture.window.isActiveWindow());
    }
    TCCalendar &grid = fixture.grid();
    grid.SetDateElement(3, 15);
    const QImage image = picture(grid);
    const QRgb highlight = rgbOf(grid, QPalette::Highlight);

    const QRect selected = rectOf({2, 3});
    // Each comparison adds 1 or 0. The cell has 15 * 10 = 150 pixels: more than half must be
    // highlight, but not all, since the number covers some.
    int highlightPixels = 0;
    for (int y = selected.top(); y <= selected.bottom(); ++y)
        for (int x = selected.left(); x <= selected.right(); ++x)
            highlightPixels += image.pixel(x, y) == highlight;
    QVERIFY(highlightPixels > 150 / 2);
    QVERIFY(highlightPixels < 150); // the day's number is drawn on it
    for (QPoint corner : {selected.topLeft(), selected.topRight(), selected.bottomLeft(), selected.bottomRight()})
        QCOMPARE(image.pixel(corner), highlight);
    QCOMPARE(image.pixel(rectOf({3, 3}).topLeft()), rgbOf(grid, QPalette::Window));
}

// Without its selection shown the focused grid's selected holiday is drawn as any
// holiday: no highlight, no focus rectangle, its number in the holiday colour; shown
// again, the grid is drawn as before.
void TestMonthGrid::hiddenSelectionDrawsTheDayLikeAnyOther()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    grid.setFocus();
    grid.SetDateElement(3, 15);
    HolidayCalendar holidays;
    holidays.addDate(grid.CalendarDate());
    // The next day, 16, is a holiday that is not selected and serves as the model for the hidden
    // selection. The two cells differ in their numbers, so only the corners, clear of text, are
    // compared.
    holidays.addDate(grid.CalendarDate().addDays(1));
    grid.SetHolidays(holidays, TColor(std::int32_t(0x0000FF)));
    const QImage shown = picture(grid);
    QVERIFY(grid.SelectionShown());
    grid.SetSelectionShown(false);
    const QImage hidden = picture(grid);
    const QRect selected = rectOf(grid.selectedCell());
    const QRect next = rectOf(grid.selectedCell() + QPoint(1, 0));
    QVERIFY(shown.copy(selected) != hidden.copy(selected));
    // Red ink only once hidden; then the cell's corners are those of the next holiday's.
    for (const QImage *image : {&shown, &hidden}) {
        int red = 0;
        for (int y = selected.top(); y <= selected.bottom(); ++y) {
            for (int x = selected.left(); x <= selected.right(); ++x) {
                // Red blended with white keeps green and blue alike, unlike the focus
                // rectangle's inverted highlight.
                const QRgb pixel = image->pixel(x, y);
                red += qRed(pixel) - qGreen(pixel) > 80 && qAbs(qGreen(pixel) - qBlue(pixel)) < 30;
            }
        }
        // More than four red pixels are required in the hidden picture and ruled out in the shown
        // one, where the selection takes precedence over the holiday colour.
        QCOMPARE(red > 4, image == &hidden);
    }
    for (QPoint corner : {QPoint(0, 0), QPoint(selected.width() - 1, 0), QPoint(0, selected.height() - 1),
                          QPoint(selected.width() - 1, selected.height() - 1)})
        QCOMPARE(hidden.pixel(selected.topLeft() + corner), hidden.pixel(next.topLeft() + corner));
    grid.SetSelectionShown(true);
    QCOMPARE(picture(grid), shown);
}

void TestMonthGrid::sunkenEdge()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    const QImage image = picture(grid);
    const int w = 115;
    const int h = 80;
    // The outer ring is dark above and left and light below and right; the inner ring uses Shadow
    // and Midlight in the same way. The loops leave out the corner pixels, where two colours meet.
    for (int x = 1; x < w - 1; ++x) {
        QCOMPARE(image.pixel(x, 0), rgbOf(grid, QPalette::Dark));
        QCOMPARE(image.pixel(x, h - 1), rgbOf(grid, QPalette::Light));
    }
    for (int y = 1; y < h - 1; ++y) {
        QCOMPARE(image.pixel(0, y), rgbOf(grid, QPalette::Dark));
        QCOMPARE(image.pixel(w - 1, y), rgbOf(grid, QPalette::Light));
    }
    for (int x = 2; x < w - 2; ++x) {
        QCOMPARE(image.pixel(x, 1), rgbOf(grid, QPalette::Shadow));
        QCOMPARE(image.pixel(x, h - 2), rgbOf(grid, QPalette::Midlight));
    }
    for (int y = 2; y < h - 2; ++y) {
        QCOMPARE(image.pixel(1, y), rgbOf(grid, QPalette::Shadow));
        QCOMPARE(image.pixel(w - 2, y), rgbOf(grid, QPalette::Midlight));
    }
}

void TestMonthGrid::focusRectangleInvertsEveryOtherOutlinePixel()
{
    GridWindow fixture(2);
    TCCalendar &grid = fixture.grid();
    grid.SetDateElement(3, 15);
    // The reference picture needs the same date but the focus elsewhere, so the two pictures
    // differ by the focus rectangle only.
    fixture.grid(1).setFocus();
    const QImage unfocused = picture(grid);
    grid.setFocus();
    const QImage focused = picture(grid);

    const QRect cell = rectOf({2, 3});
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 115; ++x) {
            const bool onOutline = cell.contains(x, y)
                && (x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom());
            // Every second outline pixel, counted from the cell's top left corner: offset (0, 0)
            // is inverted, (1, 0) and (0, 1) are not, (2, 0) is. Inverting flips the alpha byte as
            // well, so the mask below sets it to 0xFF again.
            const bool inverted = onOutline && (x - cell.left() + y - cell.top()) % 2 == 0;
            const QRgb expected = inverted ? (~unfocused.pixel(x, y) | 0xFF000000) : unfocused.pixel(x, y);
            QCOMPARE(focused.pixel(x, y), expected);
        }
    }
}

void TestMonthGrid::focusRectangleOnlyOnTheWindowsFocusWidget()
{
    GridWindow fixture(3);
    fixture.grid(1).setFocus();
    const QRgb highlight = rgbOf(fixture.grid(), QPalette::Highlight);
    const QRgb invertedHighlight = ~highlight | 0xFF000000;
    for (int index = 0; index < 3; ++index) {
        TCCalendar &grid = fixture.grid(index);
        const QImage image = picture(grid);
        // The corner has offset 0 and is inverted when the focus rectangle is drawn. Each grid's
        // own selected cell is used, as the second and third show the current date.
        QCOMPARE(image.pixel(rectOf(grid.selectedCell()).topLeft()), index == 1 ? invertedHighlight : highlight);
    }
}

void TestMonthGrid::textIsCentredWithTruncationAndClipped_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("day 2, page font") << -8 << 0 << QPoint(3, 1);
    QTest::newRow("day 23, page font") << -8 << 0 << QPoint(4, 4);
    QTest::newRow("header, page font") << -8 << 0 << QPoint(1, 0);
    QTest::newRow("day 2, larger than the cell") << -40 << 0 << QPoint(3, 1);
    QTest::newRow("day 23, larger than the cell") << -40 << 0 << QPoint(4, 4);
    QTest::newRow("header, larger than the cell") << -33 << 0 << QPoint(1, 0);
    QTest::newRow("header, only wider than the cell") << -12 << 0 << QPoint(1, 0);
    QTest::newRow("day 2, only higher than the cell") << -18 << 0 << QPoint(3, 1);
    // Slanted glyphs and the text's lines, close to the cell's edges.
    QTest::newRow("day 23, italic, as wide as the cell") << -17 << int(TFont::Italic) << QPoint(4, 4);
    QTest::newRow("day 23, underlined, as high as the cell") << -10 << int(TFont::Underline) << QPoint(4, 4);
    QTest::newRow("day 23, struck out") << -9 << int(TFont::StrikeOut) << QPoint(4, 4);
}

void TestMonthGrid::textIsCentredWithTruncationAndClipped()
{
    QFETCH(int, pixelSize);
    QFETCH(int, style);
    QFETCH(QPoint, cell);

    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    TFont font = pageFont();
    font.height = pixelSize;
    font.style = style;
    ElementStyle::setFont(grid, font);
    const QString text = grid.GetCellText(cell.x(), cell.y());
    const QRect rect = rectOf(cell);
    const QImage image = picture(grid).copy(rect);

    // The text as the desktop places it: its top-left corner at half the difference of
    // the sizes, the halves truncated toward zero, and cut at the cell's edges.
    QImage expected(rect.size(), QImage::Format_RGB32);
    const bool header = cell.y() == 0;
    expected.fill(grid.palette().color(header ? QPalette::Button : QPalette::Window));
    {
        QPainter painter(&expected);
        painter.setFont(grid.font());
        const QFontMetrics metrics = painter.fontMetrics();
        // For a text 18 wide in the cell of 15, -3 / 2.0 = -1.5 becomes -1, where rounding down
        // would give -2 and shift the text by a pixel.
        const int x = int(std::trunc((rect.width() - metrics.horizontalAdvance(text)) / 2.0));
        const int y = int(std::trunc((rect.height() - metrics.height()) / 2.0));
        painter.setPen(grid.palette().color(QPalette::WindowText));
        // drawText takes the baseline, so the ascent is added to the top edge.
        painter.drawText(x, y + metrics.ascent(), text);
    }
    if (header) { // compare inside the raised edge only
        QCOMPARE(image.copy(1, 1, 13, 8), expected.copy(1, 1, 13, 8));
    } else {
        QCOMPARE(image, expected);
    }
}

void TestMonthGrid::tooLargeFontKeepsCellsAndLines()
{
    GridWindow fixture;
    TCCalendar &grid = fixture.grid();
    const QImage small = picture(grid);
    TFont font = pageFont();
    font.height = -40;
    ElementStyle::setFont(grid, font);
    const QImage large = picture(grid);
    QCOMPARE(grid.columnWidth(), 15);
    QCOMPARE(grid.rowHeight(), 10);

    // Every pixel outside the cells (edge and lines) is as with the small font.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 115; ++x) {
            // Inside the two-pixel edge, remainder 15 of 16 marks a vertical line and remainder 10
            // of 11 a horizontal one: x 17 is the first line, as 17 - 2 = 15.
            const bool inCell = x >= 2 && y >= 2 && x < 113 && y < 78 && (x - 2) % 16 != 15 && (y - 2) % 11 != 10;
            if (!inCell)
                QCOMPARE(large.pixel(x, y), small.pixel(x, y));
        }
    }
    // Shows that the larger font was drawn at all, without which the loop above would pass
    // trivially.
    QVERIFY(large != small);
}

ALMAVERA_TEST_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"

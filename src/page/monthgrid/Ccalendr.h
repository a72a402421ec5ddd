// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HolidayCalendar.h"
#include "page/TColor.h"

#include <QDate>
#include <QFlags>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class QPainter;

// The month grid: seven columns of weekdays and seven rows, a header row of abbreviated
// weekday names above six week rows of day numbers. It holds one date, shows its month
// and marks its day as the selected cell; the user moves the selection with the mouse,
// the keyboard and the wheel. It draws itself, with its 2-pixel sunken edge, the same
// way on screen and into a page picture.
class TCCalendar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;
    static constexpr int RowCount = 7;
    static constexpr int GridLineWidth = 1;
    static constexpr int EdgeWidth = 2;

    explicit TCCalendar(QWidget *parent = nullptr);

    // Index 1 year, 2 month, 3 day of the date held; any other index gives -1.
    int GetDateElement(int index) const;
    // Sets one date element. Values of 0 or below, a month above 12, a day beyond the
    // month held, another index or the value already held change nothing. A date that
    // cannot be encoded (year outside 1 … 9999, day beyond the new month) throws
    // Failure("Invalid argument to date encode") and changes nothing.
    void SetDateElement(int index, int value);

    // Month arithmetic and day placement, which a derived grid may override.
    virtual int DaysThisMonth() const;
    virtual bool IsLeapYear(int year) const;
    // Places the days of the month held, selects the cell of its day and repaints.
    virtual void UpdateCalendar();
    virtual int DaysPerMonth(int year, int month) const;

    // The weekday name of a header cell (row 0), the day number of a week cell, or an
    // empty text for the week cells before the 1st and after the last day.
    QString GetCellText(int column, int row) const;

    QDate CalendarDate() const { return m_calendarDate; }
    // The day number that belongs to the first cell of the first week row, -5 … 1.
    int FirstCellDay() const { return m_firstCellDay; }

    // Weekday of the first column: 1 Monday … 7 Sunday.
    int StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(int value);

    bool UseCurrentDate() const { return m_useCurrentDate; }
    void SetUseCurrentDate(bool value);

    // The days whose numbers are drawn in the holiday colour; the selected cell keeps
    // its highlight colours. None as the grid starts.
    void SetHolidays(const HolidayCalendar &holidays, TColor colour);

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }

    // Whether the selected cell is drawn highlighted, with a focus rectangle in the
    // active control; without, it looks like any other day (a wall calendar's page).
    // Shown as the grid starts.
    bool SelectionShown() const { return m_selectionShown; }
    void SetSelectionShown(bool value);

    // Column and row of the selected cell.
    QPoint selectedCell() const { return m_selected; }
    int columnWidth() const { return m_columnWidth; }
    int rowHeight() const { return m_rowHeight; }
    // Where a cell (column, row) lies, and the cell under a point, in widget
    // coordinates; (-1, -1) outside the cells.
    QRect cellGeometry(QPoint cell) const;
    QPoint cellAtPoint(QPoint widgetPoint) const;

    // Draws the whole grid, sunken edge included, at widget coordinates.
    void paint(QPainter &painter) const;

Q_SIGNALS:
    void OnChange();

public:
    // How DrawCell is asked to draw a cell: a header cell, the selected cell, the
    // selected cell of the window's active control, and a holiday's cell.
    enum CellStateFlag { FixedCell = 0x1, SelectedCell = 0x2, FocusedCell = 0x4, HolidayCell = 0x8 };
    Q_DECLARE_FLAGS(CellState, CellStateFlag)

protected:
    // Calls OnChange after every change of the date.
    virtual void Change();
    // Whether the selection may move to a week cell.
    virtual bool SelectCell(int column, int row) const;
    // The selected cell's day becomes the grid's day.
    virtual void Click();
    // Draws a cell's text over the cell's background, which paint has filled, clipped to the cell.
    virtual void DrawCell(QPainter &painter, int column, int row, const QRect &rect,
                          CellState state) const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void WMSize(int clientWidth, int clientHeight);

    bool isActiveControl() const;
    // The day number of a week cell, or 0 for the cells before the 1st and after the last day.
    int dayAt(int column, int row) const;
    bool isHoliday(int column, int row) const;
    QRect cellRect(int column, int row) const;
    // The cell under a point in client coordinates, or (-1, -1) outside the cells.
    QPoint cellAt(QPoint clientPoint) const;
    static QPoint clientPoint(QPointF widgetPoint);

    void moveSelection(QPoint cell);
    void moveSelectionAndClick(QPoint cell);
    void followPointer(QPoint clientPoint);
    void endTracking();
    void stepTowardsPointer();
    static QPoint keyTarget(QPoint from, int key, bool control);

    void drawSunkenEdge(QPainter &painter) const;
    void drawGridLines(QPainter &painter) const;
    void drawRaisedEdge(QPainter &painter, const QRect &cell) const;
    static void drawFocusRect(QPainter &painter, const QRect &cell, const QColor &background);
    QColor cellBackground(CellState state) const;
    QColor cellTextColour(CellState state) const;
    QColor colour(QPalette::ColorRole role) const;

    QDate m_calendarDate;
    qint16 m_startOfWeek = 1;
    bool m_useCurrentDate = true;
    bool m_readOnly = false;
    bool m_selectionShown = true;
    int m_firstCellDay = 1;
    bool m_recalculating = false;
    HolidayCalendar m_holidays;
    TColor m_holidayColour;
    QPoint m_selected{0, 1};
    int m_columnWidth = 0;
    int m_rowHeight = 0;

    bool m_tracking = false;
    QPoint m_pointer;
    QTimer m_trackingStep;
    int m_wheelRotation = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TCCalendar::CellState)

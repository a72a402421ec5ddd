#pragma once

#include <QAccessibleWidget>
#include <QPoint>
#include <functional>

class TCCalendar;

// A month grid as a screen reader reads it: a table named by its month and year, seven
// columns headed by the weekday names it draws and six week rows of day cells. Its
// children are the header cells, then the week rows' cells, row by row, the empty cells
// included: child index = row × 7 + column, row 0 being the header. Its events say where
// the selection went as the grid moves it.
class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // monthName: the name the page draws for the month the grid holds.
    MonthGridAccessible(TCCalendar *grid, QWidget *readingParent, std::function<QString()> monthName);
    ~MonthGridAccessible() override;

    static int childIndex(QPoint cell);

    // Sent by the grid: the selection moved from one cell to another; the grid got the
    // keyboard focus; it holds another month or year.
    static void selectionMoved(TCCalendar &grid, QPoint from, QPoint to);
    static void selectedCellFocused(TCCalendar &grid);
    static void nameChanged(TCCalendar &grid);

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Table: the six week rows; the header row heads the columns.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    TCCalendar *grid() const;
    static void send(TCCalendar &grid, QAccessible::Event type, QPoint cell);

    QWidget *m_readingParent;
    std::function<QString()> m_monthName;
    // The cells, made when first asked for and owned by Qt's registry of interfaces.
    mutable QList<QAccessible::Id> m_cells;
};

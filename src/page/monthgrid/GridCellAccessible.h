#pragma once

#include <QAccessible>
#include <QPointer>

class TCCalendar;

// One cell of a month grid as a screen reader reads it. A header cell is a column header
// named by the weekday name drawn in it; a week cell is a table cell named by its full
// date in the user's language ("sabato 2 gennaio 2027"), or unnamed when it holds no day,
// and carries the selected and focused states of the grid's selection.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    GridCellAccessible(TCCalendar *grid, QPoint cell);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_cell.x(); }
    int rowIndex() const override { return m_cell.y() - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    bool isHeader() const { return m_cell.y() == 0; }
    // The day of a week cell, 0 for none.
    int day() const;

    QPointer<TCCalendar> m_grid;
    QPoint m_cell;
};

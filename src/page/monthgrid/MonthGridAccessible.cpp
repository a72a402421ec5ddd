/*
 * Presents a month grid to assistive technology as a table and announces where its selection and
 * focus go. Cell interfaces are made lazily in child(), and hit testing, focus, selection and
 * table lookups all reach them through it. Grid positions, child indices and the events sent share
 * the numbering of childIndex(), so a change there must be mirrored where child() turns an index
 * back into a position. The static functions need only the grid, because an event names its object
 * and a child index rather than an interface.
 */
#include "MonthGridAccessible.h"

#include "Ccalendr.h"
#include "GridCellAccessible.h"

MonthGridAccessible::MonthGridAccessible(TCCalendar *grid, QWidget *readingParent, std::function<QString()> monthName)
    : QAccessibleWidget(grid, QAccessible::Table),
      m_readingParent(readingParent),
      m_monthName(std::move(monthName)),
      m_cells(TCCalendar::ColumnCount * TCCalendar::RowCount, 0)
{
}

// An id of 0 marks a cell nobody asked for. The others are removed from Qt's registry here, which
// also deletes their interfaces.
MonthGridAccessible::~MonthGridAccessible()
{
    for (QAccessible::Id id : std::as_const(m_cells)) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

// Rows count the header: cell (3, 2) gives 2 × 7 + 3 = 17, and child() gets it back as 17 % 7 = 3
// and 17 / 7 = 2.
int MonthGridAccessible::childIndex(QPoint cell)
{
    return cell.y() * TCCalendar::ColumnCount + cell.x();
}

TCCalendar *MonthGridAccessible::grid() const
{
    return static_cast<TCCalendar *>(widget());
}

void MonthGridAccessible::send(TCCalendar &grid, QAccessible::Event type, QPoint cell)
{
    QAccessibleEvent event(&grid, type);
    event.setChild(childIndex(cell));
    QAccessible::updateAccessibility(&event);
}

// The old cell loses its selection before the new one gains it. Focus is reported separately, so a
// focused grid that hides its selection still announces the cell reached.
void MonthGridAccessible::selectionMoved(TCCalendar &grid, QPoint from, QPoint to)
{
    if (!QAccessible::isActive() || !grid.isVisible())
        return;
    if (grid.SelectionShown()) {
        send(grid, QAccessible::SelectionRemove, from);
        send(grid, QAccessible::Selection, to);
        QAccessibleEvent within(&grid, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&within);
    }
    if (grid.hasFocus()) {
        send(grid, QAccessible::Focus, to);
        send(grid, QAccessible::ActiveDescendantChanged, to);
    }
}

void MonthGridAccessible::selectedCellFocused(TCCalendar &grid)
{
    if (!QAccessible::isActive() || !grid.hasFocus())
        return;
    send(grid, QAccessible::Focus, grid.selectedCell());
    send(grid, QAccessible::ActiveDescendantChanged, grid.selectedCell());
}

void MonthGridAccessible::nameChanged(TCCalendar &grid)
{
    if (!QAccessible::isActive() || !grid.isVisible())
        return;
    QAccessibleEvent event(&grid, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface *MonthGridAccessible::parent() const
{
    // A reading parent replaces the widget's own parent in the accessible tree; without one the
    // ordinary parent applies.
    return m_readingParent ? QAccessible::queryAccessibleInterface(m_readingParent) : QAccessibleWidget::parent();
}

int MonthGridAccessible::childCount() const
{
    return int(m_cells.size());
}

QAccessibleInterface *MonthGridAccessible::child(int index) const
{
    if (index < 0 || index >= m_cells.size())
        return nullptr;
    // Registering hands the new interface to Qt, so only its id is kept, and later calls return
    // the same interface.
    if (!m_cells[index]) {
        auto *cell = new GridCellAccessible(grid(), QPoint(index % TCCalendar::ColumnCount, index / TCCalendar::ColumnCount));
        m_cells[index] = QAccessible::registerAccessibleInterface(cell);
    }
    return QAccessible::accessibleInterface(m_cells[index]);
}

int MonthGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Looked up among the cells made so far: asking Qt for the id of another interface
    // would register it.
    for (int index = 0; child && index < m_cells.size(); ++index) {
        if (m_cells[index] && QAccessible::accessibleInterface(m_cells[index]) == child)
            return index;
    }
    return -1;
}

QAccessibleInterface *MonthGridAccessible::childAt(int x, int y) const
{
    // Screen coordinates come in, while the grid looks cells up in its own; a negative column
    // means no cell was hit.
    const QPoint cell = grid()->cellAtPoint(grid()->mapFromGlobal(QPoint(x, y)));
    return cell.x() < 0 ? nullptr : child(childIndex(cell));
}

QAccessibleInterface *MonthGridAccessible::focusChild() const
{
    return grid()->hasFocus() ? child(childIndex(grid()->selectedCell())) : nullptr;
}

QString MonthGridAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return m_monthName() + QLatin1Char(' ') + QString::number(grid()->GetDateElement(1));
    return QAccessibleWidget::text(t);
}

void *MonthGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the table base must happen before the pointer becomes void, since the two base
    // classes lie at different addresses within the object.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Table rows leave out the header, so row 0 is grid row 1: cellAt(0, 3) returns child 10.
QAccessibleInterface *MonthGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(childIndex(QPoint(column, row + 1)));
}

int MonthGridAccessible::selectedCellCount() const
{
    return grid()->SelectionShown() ? 1 : 0;
}

// A hidden selection counts as none, in agreement with selectedCellCount().
QList<QAccessibleInterface *> MonthGridAccessible::selectedCells() const
{
    if (!grid()->SelectionShown())
        return {};
    return {child(childIndex(grid()->selectedCell()))};
}

QString MonthGridAccessible::columnDescription(int column) const
{
    return grid()->GetCellText(column, 0);
}

int MonthGridAccessible::columnCount() const
{
    return TCCalendar::ColumnCount;
}

int MonthGridAccessible::rowCount() const
{
    return TCCalendar::RowCount - 1;
}

/*
 * Describes one cell of the month grid to assistive technology, as a column header or a day. Name,
 * place and state are worked out from the grid at each call, so a new month or selection needs no
 * update here. Once the grid pointer is null, the cell reports itself invalid and gives empty
 * answers.
 */
#include "GridCellAccessible.h"

#include "Ccalendr.h"
#include "MonthGridAccessible.h"

#include <QDate>
#include <QLocale>
#include <QWidget>

GridCellAccessible::GridCellAccessible(TCCalendar *grid, QPoint cell) : m_grid(grid), m_cell(cell) {}

bool GridCellAccessible::isValid() const
{
    return !m_grid.isNull();
}

QWindow *GridCellAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *GridCellAccessible::parent() const
{
    return table();
}

QAccessibleInterface *GridCellAccessible::table() const
{
    return QAccessible::queryAccessibleInterface(m_grid.data());
}

int GridCellAccessible::day() const
{
    // The grid is not checked here, so callers must do so first. Blank cells have empty text,
    // which converts to 0, a number no day has.
    return isHeader() ? 0 : m_grid->GetCellText(m_cell.x(), m_cell.y()).toInt();
}

QString GridCellAccessible::text(QAccessible::Text t) const
{
    if (!m_grid || t != QAccessible::Name)
        return QString();
    if (isHeader())
        return m_grid->GetCellText(m_cell.x(), 0);
    if (day() == 0)
        return QString();
    const QDate date(m_grid->GetDateElement(1), m_grid->GetDateElement(2), day());
    // In the user's language, as the weekday names drawn above.
    return QLocale::system().toString(date, QLocale::LongFormat);
}

QRect GridCellAccessible::rect() const
{
    if (!m_grid)
        return QRect();
    const QRect cell = m_grid->cellGeometry(m_cell);
    // Accessibility clients expect screen coordinates, while cellGeometry gives widget ones.
    return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role GridCellAccessible::role() const
{
    return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State state;
    if (!m_grid)
        return state;
    state.invisible = !m_grid->isVisible();
    // Headers and blank cells stop here, so they are never reported as selectable or focused.
    if (day() == 0)
        return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    state.focused = state.selected && m_grid->hasFocus();
    return state;
}

void *GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface && !isHeader())
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

bool GridCellAccessible::isSelected() const
{
    // A selection that is not drawn is not reported either.
    return m_grid && !isHeader() && m_grid->SelectionShown() && m_grid->selectedCell() == m_cell;
}

QList<QAccessibleInterface *> GridCellAccessible::columnHeaderCells() const
{
    QAccessibleInterface *grid = table();
    // The header shares the cell's column in row 0: cell (3, 4) leads to (3, 0).
    QAccessibleInterface *header = grid ? grid->child(MonthGridAccessible::childIndex(QPoint(m_cell.x(), 0))) : nullptr;
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActiveGridRepaint.h"

#include "Ccalendr.h"

#include <QEvent>

// Watches the focus and press events of every grid and, when one turns out to be its window's
// focus widget, repaints the grid that held that role before and remembers the new one.
ActiveGridRepaint::ActiveGridRepaint(const QList<TCCalendar *> &grids, QObject *parent)
    : QObject(parent), m_grids(grids)
{
    for (TCCalendar *grid : m_grids)
        grid->installEventFilter(this);
}

bool ActiveGridRepaint::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has moved the focus by the time a press reaches the grid's filters.
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto *grid = static_cast<TCCalendar *>(watched);
        if (grid->window()->focusWidget() == grid)
            takenBy(grid);
    }
    return QObject::eventFilter(watched, event);
}

void ActiveGridRepaint::takenBy(TCCalendar *grid)
{
    if (grid == m_active)
        return;
    for (TCCalendar *other : m_grids) {
        // While no earlier holder is known, every other grid is repainted; afterwards only the
        // remembered one is.
        if (other != grid && (!m_active || other == m_active))
            other->update();
    }
    m_active = grid;
}

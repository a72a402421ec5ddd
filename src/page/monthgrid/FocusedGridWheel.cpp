// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusedGridWheel.h"

#include "Ccalendr.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>

// Redirects vertical wheel turns, through one filter on the application, to the month grid that is
// the focus widget of the window under the event.
void FocusedGridWheel::ensureInstalled()
{
    static QPointer<FocusedGridWheel> filter;
    if (!filter && qApp)
        qApp->installEventFilter(filter = new FocusedGridWheel(qApp));
}

bool FocusedGridWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    if (static_cast<QWheelEvent *>(event)->angleDelta().y() == 0)
        return false;
    auto *grid = qobject_cast<TCCalendar *>(static_cast<QWidget *>(watched)->window()->focusWidget());
    // Events already addressed to the grid pass through, which also stops the sendEvent below from
    // being redirected again.
    if (!grid || grid == watched)
        return false;
    QCoreApplication::sendEvent(grid, event);
    return true;
}

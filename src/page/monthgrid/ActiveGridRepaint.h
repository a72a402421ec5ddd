// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class TCCalendar;

// Repaints the month grid that loses the active-control role to another grid of the
// same page, so that its focus rectangle goes. A click into a window that is not
// active moves the window's focus without any focus event: the grid that held it
// would keep drawing its rectangle on screen, though no longer in the page picture.
class ActiveGridRepaint : public QObject
{
public:
    // Watches the grids for as long as the parent lives.
    ActiveGridRepaint(const QList<TCCalendar *> &grids, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takenBy(TCCalendar *grid);

    QList<TCCalendar *> m_grids;
    // The grid last seen taking the role; none before the first.
    QPointer<TCCalendar> m_active;
};

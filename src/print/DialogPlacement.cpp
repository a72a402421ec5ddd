// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPlacement.h"

#include <QScreen>
#include <QWidget>

// The screen is looked up at each placement, so mainWindow has to stay alive until the last one.
DialogPlacement::DialogPlacement(QWidget *dialog, const QWidget *mainWindow)
    : FramedPlacement(dialog, [mainWindow](const QSize &framed) {
          return topLeft(mainWindow->screen()->geometry(), framed);
      })
{
}

QPoint DialogPlacement::topLeft(const QRect &monitor, const QSize &dialog)
{
    // A 600×480 dialog on a 1920×1080 monitor at (1920, 0) lands at (2580, 200).
    return {monitor.left() + (monitor.width() - dialog.width()) / 2,
            monitor.top() + (monitor.height() - dialog.height()) / 3};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/FramedPlacement.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Opens a dialog on the monitor of the main window, centred across and a third of the
// free height down, both for the whole dialog with its frame.
class DialogPlacement : public FramedPlacement
{
public:
    // Places `dialog` for as long as it lives.
    DialogPlacement(QWidget *dialog, const QWidget *mainWindow);

    // Both divisions truncated toward zero.
    static QPoint topLeft(const QRect &monitor, const QSize &dialog);
};

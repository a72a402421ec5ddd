// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Sends every turn of the mouse wheel inside a window to the month grid that is that
// window's active control, wherever the pointer is, as the desktop sends wheel messages
// to the focused control. Installed once on the application.
class FocusedGridWheel : public QObject
{
public:
    static void ensureInstalled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

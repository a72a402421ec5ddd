// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWindow>

// Whether a message box of the program on the screen says what it should. Nothing of
// its text can be read from outside, so a box with the expected icon, text and buttons
// is laid out in this process, which has the same style, palette and fonts, and its
// text label is compared pixel for pixel with the same place on the screen.
class MessageBoxText
{
public:
    // Empty when the window shows the text; otherwise what differs.
    static QString mismatch(WId window, QMessageBox::Icon icon, const QString &text,
                            QMessageBox::StandardButtons buttons);
};

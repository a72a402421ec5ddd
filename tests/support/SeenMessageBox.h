// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

// What a message box showed, recorded while it was open.
struct SeenMessageBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;

    static SeenMessageBox of(const QMessageBox &box)
    {
        return {box.windowTitle(), box.text(), box.icon(), box.standardButtons(), box.windowModality()};
    }
};

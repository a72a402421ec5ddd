// SPDX-License-Identifier: GPL-3.0-or-later
#include "WhenModalOpen.h"

#include <QApplication>
#include <QTimer>

void whenModalOpen(std::function<void(QWidget *)> act, int triesLeft)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (QWidget *modal = QApplication::activeModalWidget())
            act(modal);
        else if (triesLeft > 0)
            whenModalOpen(act, triesLeft - 1);
    });
}

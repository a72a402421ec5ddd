// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void applyFixedLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontLineHeight.h"

#include <QFontMetrics>

int fontLineHeight(const QFont &font)
{
    // Independent of any caption, so equal fonts give equal line steps.
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("W")).height();
}

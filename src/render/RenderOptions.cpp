// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderOptions.h"

QList<RenderOptions::Page> RenderOptions::pages() const
{
    if (!years)
        return {Page{year, out}};
    QList<Page> result;
    for (int y = years->from; y <= years->to; ++y) {
        const QString text = QString::number(y);
        // The replacement works on a copy, so out keeps its %Y: 2024-2025 with "p%Y.png" gives
        // p2024.png, then p2025.png.
        result.append(Page{text, QString(out).replace(QLatin1String("%Y"), text)});
    }
    return result;
}

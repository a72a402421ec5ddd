// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFileType.h"

// Takes "jpg" from "*.jpg;*.jpeg". For "*.*" the rest after the first two characters is "*", a
// wildcard, so the result is empty.
QString PictureFileType::firstExtension() const
{
    const QStringList all = patterns();
    if (all.isEmpty() || !all.first().startsWith(QLatin1String("*.")))
        return {};
    const QString extension = all.first().mid(2);
    const bool fixed = !extension.isEmpty()
        && !extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?'));
    return fixed ? extension : QString();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessStatus.h"

#include <QFile>
#include <QList>

// Takes the first number on the field's line, so "VmHWM: 2048 kB" gives 2048; an absent field
// gives -1.
qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon stops a match on longer names.
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

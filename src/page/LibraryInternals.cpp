// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryInternals.h"

#include <QMutex>
#include <QSet>

const QLoggingCategory &LibraryInternals::category()
{
    static const QLoggingCategory category("almavera.libraryinternals");
    return category;
}

void LibraryInternals::reportMissing(const QString &piece)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (reported.contains(piece))
        return;
    reported.insert(piece);
    qCWarning(category, "Missing library internal: %s; the feature built on it is left out (the library has changed)",
              qPrintable(piece));
}

QString LibraryInternals::childName(const QObject &parent, const QMetaObject &type, const char *name)
{
    QString piece = QStringLiteral("%1's child %2").arg(QLatin1String(parent.metaObject()->className()),
                                                        QLatin1String(type.className()));
    if (*name)
        piece += QStringLiteral(" \"%1\"").arg(QLatin1String(name));
    return piece;
}

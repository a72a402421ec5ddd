// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// The spooler's job options a printer carries besides what QPrinter has accessors for
// (paper source and the driver's other options), as Qt's CUPS support keeps them: name
// and value in turn.
class CupsOptions
{
public:
    static QStringList of(const QPrinter &printer);
    static void set(QPrinter &printer, const QStringList &options);

    // Empty when the option is not set.
    static QString value(const QPrinter &printer, const QString &name);
    // An empty value removes the option.
    static void setValue(QPrinter &printer, const QString &name, const QString &value);
};

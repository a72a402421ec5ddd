// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// One whole process, as users run it: its wall time from fork to exit and its own peak
// resident set. A run that fails says so on standard error.
struct ProcessRun
{
    double seconds = 0;
    long peakKilobytes = 0;

    static ProcessRun of(const QString &program, const QStringList &arguments);
};

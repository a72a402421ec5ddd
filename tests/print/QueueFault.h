// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class PrivateCupsServer;

// One way the default queue "PDF" of a private server can be out of order, with the
// message a print job then ends with; the first of all() is a queue in order.
struct QueueFault
{
    enum class Kind { None, Rejecting, Stopped, Deleted, SpoolerGone, SpoolerPaused };

    static QList<QueueFault> all();
    // Puts the server's queue out of order this way.
    bool apply(PrivateCupsServer &server) const;

    Kind kind;
    const char *name;
    QString failure; // empty: the job prints
};
Q_DECLARE_METATYPE(QueueFault)

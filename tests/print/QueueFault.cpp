// SPDX-License-Identifier: GPL-3.0-or-later
#include "QueueFault.h"

#include "PrivateCupsServer.h"

#include <QStringList>

QList<QueueFault> QueueFault::all()
{
    // Opening shared by the faults that lose the job. A stopped printer has a message of its own,
    // because its job stays in the queue.
    const QString refused = QStringLiteral("La stampante \"PDF\" non ha accettato la stampa: ");
    return {
        {Kind::None, "queue in order", QString()},
        {Kind::Rejecting, "queue refuses jobs (cupsreject)",
         refused + QStringLiteral("non accetta nuove stampe")},
        {Kind::Stopped, "printer stopped (cupsdisable)",
         QStringLiteral("La stampante \"PDF\" è ferma: la stampa resta in coda finché non viene "
                        "riattivata")},
        {Kind::Deleted, "queue deleted (lpadmin -x)", refused + QStringLiteral("non è più installata")},
        {Kind::SpoolerGone, "spooler stopped",
         refused + QStringLiteral("il servizio di stampa non risponde")},
        {Kind::SpoolerPaused, "spooler paused (SIGSTOP)",
         refused + QStringLiteral("il servizio di stampa non risponde")},
    };
}

// The command line tools reach whichever server CUPS_SERVER names, not the argument, so
// makeCurrent() must have been called on that server first. Only the two spooler faults act on the
// argument itself. The result tells whether the tool, script or signal succeeded.
bool QueueFault::apply(PrivateCupsServer &server) const
{
    const QString queue = QStringLiteral("PDF");
    switch (kind) {
    case Kind::None:
        // Nothing to do: the queue is taken to be in order already, as restoreQueue() leaves it.
        return true;
    case Kind::Rejecting:
        return PrivateCupsServer::run(QStringLiteral("cupsreject"), {queue});
    case Kind::Stopped:
        return PrivateCupsServer::run(QStringLiteral("cupsdisable"), {queue});
    case Kind::Deleted:
        return PrivateCupsServer::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    case Kind::SpoolerGone:
        return server.stop();
    case Kind::SpoolerPaused:
        return server.pause();
    }
    // Reached only by a value outside the enumeration.
    return false;
}

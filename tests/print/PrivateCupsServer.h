// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS server of a test's own, set up by scripts/cups/start.sh in a temporary folder
// and stopped when the test ends. libcups settles on a server at its first use, so the
// test points CUPS_SERVER at it before anything asks Qt about printers.
class PrivateCupsServer
{
public:
    PrivateCupsServer() = default;
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer &) = delete;
    PrivateCupsServer &operator=(const PrivateCupsServer &) = delete;

    // start.sh's options, e.g. "--no-printer". Also starts the server again, with its
    // queues and job numbers, after stop().
    bool start(const QStringList &options = {});
    bool stop();
    // Stops the server's process (SIGSTOP) so that it keeps its socket and takes
    // connections but answers nothing, as a hung spooler; resume() lets it go on.
    bool pause();
    bool resume();
    bool isRunning() const { return m_running; }
    // Runs the server if it is stopped and gives it the default queue "PDF" (cups-pdf),
    // accepting and enabled, with no job left waiting: a test that puts the queue out
    // of order starts each case from here.
    bool restoreQueue();
    // Sets CUPS_SERVER for this process and the commands it runs.
    void makeCurrent() const;

    // Runs a CUPS command line tool (cupsreject, lpadmin, ...) against the current server.
    static bool run(const QString &program, const QStringList &arguments);

private:
    bool runScript(const char *name, const QStringList &arguments);
    bool signalServer(int signal) const;

    QTemporaryDir m_folder{QStringLiteral("/tmp/almavera-cups-XXXXXX")};
    bool m_running = false;
};

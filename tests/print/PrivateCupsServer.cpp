// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateCupsServer.h"

#include <QFile>
#include <QProcess>
#include <csignal>

PrivateCupsServer::~PrivateCupsServer()
{
    if (m_running) {
        resume(); // a paused server does not end on stop.sh's SIGTERM
        stop();
    }
}

bool PrivateCupsServer::start(const QStringList &options)
{
    // The folder is checked first, so start.sh never runs without one. The folder's path is its
    // first argument and the options follow. A failed start leaves m_running false.
    m_running = m_folder.isValid() && runScript("start.sh", QStringList{m_folder.path()} + options);
    return m_running;
}

bool PrivateCupsServer::stop()
{
    // Cleared before the script runs, so the server counts as stopped even when stop.sh fails, and
    // the destructor does not try again.
    m_running = false;
    return runScript("stop.sh", {m_folder.path()});
}

bool PrivateCupsServer::pause()
{
    // m_running stays true while the server is paused, which lets the destructor and
    // restoreQueue() still wake it.
    return m_running && signalServer(SIGSTOP);
}

bool PrivateCupsServer::resume()
{
    return m_running && signalServer(SIGCONT);
}

bool PrivateCupsServer::signalServer(int signal) const
{
    QFile pidFile(m_folder.filePath(QStringLiteral("cupsd.pid.started")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong(&ok));
    // A pid of 0 or below would make kill() signal a whole process group, for 0 the test's own.
    return ok && pid > 0 && ::kill(pid, signal) == 0;
}

bool PrivateCupsServer::restoreQueue()
{
    // Wakes a paused server first, since the tools below need its answers; SIGCONT does nothing to
    // one already running.
    if (m_running && !resume())
        return false;
    if (!m_running && !start())
        return false;
    const QString queue = QStringLiteral("PDF");
    // Placed after -p, -E enables the queue and lets it accept jobs; ahead of -p it would ask for
    // encryption instead.
    return run(QStringLiteral("cancel"), {QStringLiteral("-a")})
        && run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                QStringLiteral("-E")})
        && run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
}

void PrivateCupsServer::makeCurrent() const
{
    qputenv("CUPS_SERVER", QFile::encodeName(m_folder.filePath(QStringLiteral("cups.sock"))));
}

bool PrivateCupsServer::run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    // waitForFinished() also returns false when the program cannot start or takes longer than 60
    // seconds.
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit
        && tool.exitCode() == 0;
}

bool PrivateCupsServer::runScript(const char *name, const QStringList &arguments)
{
    return run(QStringLiteral("/bin/sh"),
               QStringList{QStringLiteral(ALMAVERA_SOURCE_DIR "/scripts/cups/") + QString::fromLatin1(name)}
                   + arguments);
}

#include "RunningAlmavera.h"

#include "Desktop.h"

RunningAlmavera::RunningAlmavera(const QString &workingFolder)
{
    m_process.setWorkingDirectory(workingFolder);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral(ALMAVERA_EXECUTABLE), QStringList());
    m_process.waitForStarted(Desktop::Timeout);
}

RunningAlmavera::~RunningAlmavera()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(Desktop::Timeout);
}

WId RunningAlmavera::pageWindow() const
{
    return isRunning() ? Desktop::waitForWindow(pageTitle()) : 0;
}

std::optional<int> RunningAlmavera::exitCode(int timeout)
{
    if (!m_process.waitForFinished(timeout) || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

#include "RunningAlmavera.h"

namespace {

// An open menu is a window with no title of its own, which X shows under the program's name.
const QString menuTitle = QStringLiteral("almavera");
constexpr int MenuTimeout = 1000;

} // namespace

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

WId RunningAlmavera::window(const QString &title, int timeout) const
{
    return isRunning() ? Desktop::waitForWindow(title, m_process.processId(), timeout) : 0;
}

bool RunningAlmavera::choose(WId page, const QString &menu, const QString &item) const
{
    // Without a window manager, keys pressed just as a dialog of the program goes are at
    // times lost under load; the menu's accelerator is then pressed once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Desktop::press(page, {QStringLiteral("alt+") + menu});
        if (const WId open = window(menuTitle, MenuTimeout)) {
            Desktop::press({item});
            return Desktop::waitUntilHidden(open);
        }
    }
    return false;
}

std::optional<int> RunningAlmavera::exitCode(int timeout)
{
    if (!m_process.waitForFinished(timeout) || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

QString RunningAlmavera::windowsShown() const
{
    if (!isRunning())
        return QStringLiteral("the program has ended");
    return QStringLiteral("windows shown: \"%1\"")
        .arg(Desktop::visibleTitles(m_process.processId()).join(QStringLiteral("\", \"")));
}

QString RunningAlmavera::missing(const QString &title) const
{
    return QStringLiteral("no \"%1\" window; ").arg(title) + windowsShown();
}

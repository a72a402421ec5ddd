#pragma once

#include <QProcess>
#include <QString>
#include <QWindow>
#include <optional>

// The program itself, started as its own process in a working folder and ended when
// this object goes, whatever state it is in.
class RunningAlmavera
{
public:
    // The page windows' title, also of the landscape window.
    static QString pageTitle() { return QStringLiteral("Mesario"); }

    explicit RunningAlmavera(const QString &workingFolder);
    ~RunningAlmavera();

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // The one page window on the screen once it is shown; 0 when none comes.
    WId pageWindow() const;
    // The exit status once the process has ended by itself; empty while it runs on.
    std::optional<int> exitCode(int timeout);

private:
    QProcess m_process;
};

#pragma once

#include "Desktop.h"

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
    // The program's one visible window of that title once it is shown; 0 when none comes.
    WId window(const QString &title, int timeout = Desktop::Timeout) const;
    // Opens a menu of the page window by its accelerator ("f" for "&File") and picks the
    // item with its own. False when the menu does not open.
    bool choose(WId page, const QString &menu, const QString &item) const;
    // What the program shows, for telling why something expected did not come.
    QString windowsShown() const;
    // Why window(title) found nothing.
    QString missing(const QString &title) const;
    // The one page window on the screen.
    WId pageWindow() const { return window(pageTitle()); }
    // The exit status once the process has ended by itself; empty while it runs on.
    std::optional<int> exitCode(int timeout);

private:
    QProcess m_process;
};

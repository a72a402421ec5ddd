// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Desktop.h"

#include <QPoint>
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

    // Whom the program runs as: the test's own user, or nobody (the test running as root),
    // for what a user without root's rights meets.
    enum class User { Current, Nobody };

    // language: the user's LANG, such as "it_IT.UTF-8", in place of the test's own.
    explicit RunningAlmavera(const QString &workingFolder, User user = User::Current,
                             const QString &language = QString());
    ~RunningAlmavera();

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // The program's one visible window of that title once it is shown; 0 when none comes.
    WId window(const QString &title, int timeout = Desktop::Timeout) const;
    // The program's one visible dialog of that title, a window kept with another, once it
    // is shown: the error box is titled as the program, like the page's own inner windows.
    WId dialog(const QString &title, int timeout = Desktop::Timeout) const;
    // Opens a menu of the page window by its accelerator ("f" for "&File") and picks the
    // item with its own. False when the menu does not open.
    bool choose(WId page, const QString &menu, const QString &item) const;
    // Right-clicks the window at a point of its own and picks the item of the popup
    // menu that opens there by its accelerator. False when no menu opens.
    bool chooseFromPopup(WId window, const QPoint &at, const QString &item) const;
    // File > Inserisci Immagine with the full path typed into the open dialog. Empty
    // when the dialog has taken it; otherwise what went wrong.
    QString insertPicture(WId page, const QString &path) const;
    // File > Anno with the text typed into the input box and confirmed. Empty when the
    // box has closed; otherwise what went wrong.
    QString chooseYear(WId page, const QString &text) const;
    // File > Salva with the full path typed into the save dialog. Empty when the file
    // has been written; otherwise what went wrong.
    QString savePage(WId page, const QString &path) const;
    // Opzioni > the layout switch, the menu's first item: the other layout's window,
    // 0 when this one stays or the other does not come.
    WId switchLayout(WId page) const;
    // What the program shows, for telling why something expected did not come.
    QString windowsShown() const;
    // Why window(title) found nothing.
    QString missing(const QString &title) const;
    // The one page window on the screen.
    WId pageWindow() const { return window(pageTitle()); }
    // The exit status once the process has ended by itself; empty while it runs on.
    std::optional<int> exitCode(int timeout);

private:
    // The caption of one of Qt's file dialogs in the program's language.
    QString fileDialogTitle(const QString &english) const;

    QProcess m_process;
    bool m_italian = false;
};

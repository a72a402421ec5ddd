// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWindow>

// The X server as a user meets it: windows found by their title, keys pressed and text
// typed through xdotool, and the close request a window manager sends. The test command
// runs every test on a bare server, where nothing moves the keyboard focus but these
// calls, and again under a window manager, which frames the windows.
class Desktop
{
public:
    static constexpr int Timeout = 5000;

    // Visible windows of the process whose title is exactly title.
    static QList<WId> windowsTitled(const QString &title, qint64 process);
    // The titles of the process's visible windows.
    static QStringList visibleTitles(qint64 process);
    // The process's one visible window of that title, once it is there; 0 when it does not come.
    static WId waitForWindow(const QString &title, qint64 process, int timeout = Timeout);
    // Whether the window is hidden or gone within the time.
    static bool waitUntilHidden(WId window, int timeout = Timeout);

    // Whether a window manager runs: the root window names its check window.
    static bool hasWindowManager();
    // The client window's place and size on the screen, without any frame.
    static QRect geometry(WId window);
    // The frame's widths as the window manager reports them (_NET_FRAME_EXTENTS); none
    // on a bare server, and none before the manager has framed the window.
    static QMargins frameExtents(WId window);
    // The whole window, frame included, on the screen, as one state of the server.
    static QRect outerGeometry(WId window);
    // Under a window manager, waits until it has framed the window and the program has
    // had a moment to fit the window to its frame; at once on a bare server.
    static void waitUntilFramed(WId window);
    // What the window manager lets the user do to the window (_NET_WM_ALLOWED_ACTIONS):
    // "_NET_WM_ACTION_MINIMIZE" and the others.
    static QStringList allowedActions(WId window);
    // Gives the window the keyboard focus, then presses each key ("alt+f", "Return") in turn.
    static void press(WId window, const QStringList &keys);
    // Presses the keys into whatever has the keyboard, such as an open menu, which holds it.
    static void press(const QStringList &keys);
    // Gives the window the keyboard focus, so that the program's windows are inactive.
    static void focus(WId window);
    static void type(WId window, const QString &text);
    // Moves the pointer to a point of the window, in its own coordinates, and clicks
    // there with the button (1 left, 3 right).
    static void click(WId window, const QPoint &at, int button);
    // Replaces the text of the focused field of the window (a file dialog's name) and confirms.
    static void enterText(WId window, const QString &text);
    // WM_DELETE_WINDOW, as a window manager sends it for the title bar's close button.
    static void requestClose(WId window);
    // Asks the window manager to maximise the window in both directions, as wmctrl does.
    static void requestMaximise(WId window);
    // The window the manager keeps this one with (WM_TRANSIENT_FOR); 0 when none.
    static WId transientFor(WId window);

private:
    static QString xdotool(const QStringList &arguments);
    static QList<WId> visibleWindows(qint64 process);
    static QString title(WId window);
    // The 32-bit items of a window's property, empty when it has none.
    static QList<unsigned long> property(WId window, const char *name, unsigned long type);
};

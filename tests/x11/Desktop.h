#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWindow>

// The X server as a user meets it: windows found by their title, keys pressed and text
// typed through xdotool, and the close request a window manager sends. There is no
// window manager, so nothing moves the keyboard focus but these calls.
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

    static QRect geometry(WId window);
    // Gives the window the keyboard focus, then presses each key ("alt+f", "Return") in turn.
    static void press(WId window, const QStringList &keys);
    // Presses the keys into whatever has the keyboard, such as an open menu, which holds it.
    static void press(const QStringList &keys);
    static void type(WId window, const QString &text);
    // Moves the pointer to a point of the window, in its own coordinates, and clicks
    // there with the button (1 left, 3 right).
    static void click(WId window, const QPoint &at, int button);
    // Replaces the text of the focused field of the window (a file dialog's name) and confirms.
    static void enterText(WId window, const QString &text);
    // WM_DELETE_WINDOW, as a window manager sends it for the title bar's close button.
    static void requestClose(WId window);

private:
    static QString xdotool(const QStringList &arguments);
    static QList<WId> visibleWindows(qint64 process);
    static QString title(WId window);
    static void focus(WId window);
};

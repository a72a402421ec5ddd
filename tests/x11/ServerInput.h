// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QWindow>
#include <array>
#include <functional>
#include <optional>

struct _XDisplay;

// Pointer input that the X server makes itself (XTest), for the test's own
// windows: what reaches the program is what a mouse sends, with the server's
// timestamps, grabs and focus, so that the program's windows carry a real user time and a
// window manager treats their requests as it treats a user's. Each call returns once the
// program has handled the events the input made, false when they did not arrive in time:
// a window manager may hold a button press before it lets the program have it.
class ServerInput : private QAbstractNativeEventFilter
{
public:
    static constexpr int Timeout = 5000;

    ServerInput();
    ~ServerInput() override;
    ServerInput(const ServerInput &) = delete;
    ServerInput &operator=(const ServerInput &) = delete;

    // Whether the server answers and has the XTest extension.
    bool isValid() const { return m_display != nullptr; }

    // Moves to a point of the window, in its own coordinates, once the window is on the
    // screen, then presses and releases the button there (1 left, 3 right). The server
    // says where the window is: a window manager may have just placed it, and the
    // program hears of it later.
    [[nodiscard]] bool click(WId window, const QPoint &at, int button);

    // Waits until the server gives the window the keyboard's input and the window manager,
    // if there is one, names it as the active window and holds no grab of the pointer any
    // more: its handling of a click that focused the window goes on after the program has
    // the click, and a menu the program opens meanwhile is closed again at once.
    [[nodiscard]] bool settle(WId window);

    // Whether the server gives the window the keyboard's input.
    bool hasFocus(WId window);

    // Waits until the server shows the one window and not the other, and a window manager,
    // if there is one, has taken the shown one in and let the hidden one go. A user acts
    // on the window in front of them; a window hidden again before the window manager has
    // mapped it is mapped all the same, and then lost to both.
    [[nodiscard]] bool settleWindows(WId shown, WId hidden);

private:
    // Moves the pointer to a point of the screen in a few steps, as a hand moves a mouse.
    bool moveTo(const QPoint &global);
    // The kinds of input event the program counts as they come, core or XInput 2.
    enum Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, KindCount };

    // Makes a button go down or up and waits until the program has handled it.
    bool send(Kind kind, unsigned int button);
    // Where the server has the pointer, and its button and modifier state.
    struct Pointer
    {
        QPoint position;
        unsigned int buttons = 0;
    };
    Pointer pointer() const;
    // The first 32-bit value of the window's property of that type; none without one.
    std::optional<long> firstValue(unsigned long window, const char *property, unsigned long type) const;
    // Whether a window manager runs: it names its check window on the root.
    bool hasWindowManager() const;
    // The window's ICCCM state as the window manager set it; WithdrawnState without one.
    long wmState(WId window) const;
    unsigned int pressedButtons() const { return pointer().buttons; }
    // Waits until the program has handled every pointer move made so far: the server
    // sends a marker of this connection's behind them, and the program handles events in
    // the order they come.
    bool deliverMoves();
    // Runs the program's events until arrived() or the time is up, then once more for
    // what the arrived events asked for.
    bool waitUntil(const std::function<bool()> &arrived);
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    _XDisplay *m_display = nullptr;
    // A window of the program that is never shown, for the markers.
    QWindow m_markerWindow;
    unsigned long m_markerType = 0;
    long m_markersSent = 0;
    long m_markersSeen = 0;
    int m_inputOpcode = -1;
    std::array<long, KindCount> m_seen{};
};

#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QStringList>
#include <QWindow>

struct _XDisplay;

// Pointer and keyboard input that the X server makes itself (XTest), for the test's own
// windows: what reaches the program is what a mouse and a keyboard send, with the server's
// timestamps, grabs and focus, so that the program's windows carry a real user time and a
// window manager treats their requests as it treats a user's. Each call returns once the
// program has handled the events the input made, false when they did not arrive in time.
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

    // Moves the pointer to a point of the screen in a few steps, as a hand moves a mouse.
    [[nodiscard]] bool moveTo(const QPoint &global);
    // Moves there, then presses and releases the button (1 left, 3 right).
    [[nodiscard]] bool click(const QPoint &global, int button);
    // Presses and releases each key, X keysym names joined by '+' ("alt+f", "Home"), in turn.
    [[nodiscard]] bool press(const QStringList &keys);

private:
    // Waits until the program has handled every event the input made so far: the server
    // sends a marker of this connection's behind them, and the program handles events in
    // the order they come.
    bool deliver();
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    _XDisplay *m_display = nullptr;
    // A window of the program that is never shown, for the markers.
    QWindow m_markerWindow;
    unsigned long m_markerType = 0;
    long m_markersSent = 0;
    long m_markersSeen = 0;
};

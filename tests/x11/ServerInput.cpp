#include "ServerInput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QTest>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

namespace {

// Steps of a pointer move, so that the program sees the pointer come.
constexpr int MoveSteps = 8;

} // namespace

ServerInput::ServerInput() : m_display(XOpenDisplay(nullptr))
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    if (!m_display)
        return;
    int inputEvent = 0;
    int inputError = 0;
    if (!XQueryExtension(m_display, "XInputExtension", &m_inputOpcode, &inputEvent, &inputError))
        m_inputOpcode = -1;
    m_markerWindow.create();
    m_markerType = XInternAtom(m_display, "ALMAVERA_TEST_INPUT_MARKER", False);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ServerInput::~ServerInput()
{
    if (!m_display)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    XCloseDisplay(m_display);
}

bool ServerInput::moveTo(const QPoint &global)
{
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &windowX, &windowY, &buttons);
    const QPoint from(x, y);
    for (int step = 1; step <= MoveSteps; ++step) {
        const QPoint at = from + (global - from) * step / MoveSteps;
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    }
    return deliverMoves();
}

bool ServerInput::send(Kind kind, unsigned int button)
{
    const long before = m_seen[kind];
    XTestFakeButtonEvent(m_display, button, kind == ButtonDown, CurrentTime);
    XFlush(m_display);
    return waitUntil([&] { return m_seen[kind] > before; });
}

bool ServerInput::click(WId window, const QPoint &at, int button)
{
    const QDeadlineTimer deadline(Timeout);
    XWindowAttributes attributes;
    while (!XGetWindowAttributes(m_display, Window(window), &attributes) || attributes.map_state != IsViewable) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    int x = 0;
    int y = 0;
    Window child = None;
    if (!XTranslateCoordinates(m_display, Window(window), attributes.root, at.x(), at.y(), &x, &y, &child))
        return false;
    return moveTo({x, y}) && send(ButtonDown, unsigned(button)) && send(ButtonUp, unsigned(button));
}

bool ServerInput::deliverMoves()
{
    XEvent marker{};
    marker.xclient.type = ClientMessage;
    marker.xclient.window = Window(m_markerWindow.winId());
    marker.xclient.message_type = m_markerType;
    marker.xclient.format = 32;
    marker.xclient.data.l[0] = ++m_markersSent;
    // Sent to no event mask, the marker goes to the program that made the window.
    XSendEvent(m_display, marker.xclient.window, False, NoEventMask, &marker);
    XFlush(m_display);
    return waitUntil([this] { return m_markersSeen >= m_markersSent; });
}

bool ServerInput::waitUntil(const std::function<bool()> &arrived)
{
    const QDeadlineTimer deadline(Timeout);
    // Wakes the wait below now and then, should the events never come.
    QTimer wake;
    wake.start(50);
    while (!arrived()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    return true;
}

bool ServerInput::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const int type = event->response_type & 0x7f;
    // The core events and XInput 2's share their numbers: 2 key press ... 5 button release.
    int inputType = type;
    if (type == XCB_GE_GENERIC) {
        const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
        inputType = generic->extension == m_inputOpcode ? generic->event_type : 0;
    }
    if (inputType >= XCB_KEY_PRESS && inputType <= XCB_BUTTON_RELEASE) {
        ++m_seen[inputType - XCB_KEY_PRESS];
        return false;
    }
    if (type != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type != m_markerType)
        return false;
    m_markersSeen = client->data.data32[0];
    return true;
}

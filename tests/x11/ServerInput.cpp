// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerInput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QRect>
#include <QTest>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

namespace {

// Steps of a pointer move, so that the program sees the pointer come.
constexpr int MoveSteps = 8;

} // namespace

// Opens a connection to the X server beside the one Qt uses. When that fails or XTest is lacking,
// m_display stays null and neither the marker window nor the event filter is set up. The other
// methods use m_display without a check, so isValid() has to be asked first.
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
    // XInput 2 events arrive as generic events that carry this opcode. Without the extension it
    // becomes -1, which no event's opcode equals, so only core events are counted.
    if (!XQueryExtension(m_display, "XInputExtension", &m_inputOpcode, &inputEvent, &inputError))
        m_inputOpcode = -1;
    // Gives the window its X id without showing it; the markers need an id to be sent to.
    m_markerWindow.create();
    m_markerType = XInternAtom(m_display, "ALMAVERA_TEST_INPUT_MARKER", False);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ServerInput::~ServerInput()
{
    // The filter was installed only if the display was kept, so both are undone together.
    if (!m_display)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    XCloseDisplay(m_display);
}

bool ServerInput::moveTo(const QPoint &global)
{
    const QPoint from = pointer().position;
    for (int step = 1; step <= MoveSteps; ++step) {
        // The difference is multiplied before it is divided: from x 100 to 180 the steps are 110,
        // 120 and so on to 180. The last step adds the full difference, so rounding on the way
        // cannot miss the target.
        const QPoint at = from + (global - from) * step / MoveSteps;
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    }
    return deliverMoves();
}

ServerInput::Pointer ServerInput::pointer() const
{
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int state = 0;
    // The query waits for the server's answer, so it also reflects the input requested before it
    // on this connection.
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &windowX, &windowY, &state);
    return {QPoint(x, y), state};
}

bool ServerInput::send(Kind kind, unsigned int button)
{
    // Taken before the event is made, so that only an event arriving after this point ends the
    // wait.
    const long before = m_seen[kind];
    XTestFakeButtonEvent(m_display, button, kind == ButtonDown, CurrentTime);
    // waitUntil() runs Qt's connection, not this one; without the flush the request could stay in
    // Xlib's buffer while the wait runs out.
    XFlush(m_display);
    if (!waitUntil([&] { return m_seen[kind] > before; }))
        return false;
    if (kind == ButtonDown)
        return true;
    // The server may hold a release back while a window manager's grab of the press
    // freezes the pointer; until it lets go, the button counts as down.
    const QDeadlineTimer deadline(Timeout);
    // The state has one bit per button, starting at Button1Mask: for button 3 that bit is moved
    // left by two, which gives Button3Mask.
    while (pressedButtons() & (Button1Mask << (button - 1))) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

bool ServerInput::click(WId window, const QPoint &at, int button)
{
    const QDeadlineTimer deadline(Timeout);
    XWindowAttributes attributes;
    // A window manager may also not have applied a new size yet: a point beyond the
    // window's edge would fall on its frame.
    const auto ready = [&] {
        // A window 200 wide takes x from 0 to 199. The last successful call also leaves attributes
        // filled for the translation below, which needs the root.
        return XGetWindowAttributes(m_display, Window(window), &attributes) && attributes.map_state == IsViewable
            && QRect(0, 0, attributes.width, attributes.height).contains(at);
    };
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    int x = 0;
    int y = 0;
    Window child = None;
    if (!XTranslateCoordinates(m_display, Window(window), attributes.root, at.x(), at.y(), &x, &y, &child))
        return false;
    // Nothing has been pressed yet, so giving up here leaves no button down.
    if (!moveTo({x, y}))
        return false;
    const bool pressed = send(ButtonDown, unsigned(button));
    // Up again even when the press did not arrive: a button left down on the server would
    // swallow every later press of it.
    return send(ButtonUp, unsigned(button)) && pressed;
}

bool ServerInput::settle(WId window)
{
    const Window root = DefaultRootWindow(m_display);
    // No such property: no window manager keeps it.
    const auto named = [&] {
        const std::optional<long> active = firstValue(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return !active || Window(*active) == Window(window);
    };
    // A trial grab: it fails while another client holds the pointer. On success it is given back
    // at once, and XSync makes sure the server has done so before the test goes on.
    const auto free = [&] {
        if (XGrabPointer(m_display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) != GrabSuccess)
            return false;
        XUngrabPointer(m_display, CurrentTime);
        XSync(m_display, False);
        return true;
    };
    const auto focused = [&] { return hasFocus(window); };
    const QDeadlineTimer deadline(Timeout);
    // The trial grab comes last, so it is made only when the window is already active and focused.
    while (!(named() && focused() && free())) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return deliverMoves();
}

std::optional<long> ServerInput::firstValue(unsigned long window, const char *property, unsigned long type) const
{
    Atom found = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char *data = nullptr;
    std::optional<long> value;
    // Asks for a single 32-bit unit. A property that is absent or of another type yields no items
    // and so no value. Xlib hands out format 32 data as an array of long, even where long has 64
    // bits, which is why the cast is to long.
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, 1, False, type, &found, &format,
                           &count, &left, &data) == Success
        && format == 32 && count == 1)
        value = *reinterpret_cast<long *>(data);
    // The buffer belongs to the caller whether or not a value was taken from it.
    XFree(data);
    return value;
}

bool ServerInput::hasWindowManager() const
{
    return firstValue(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).has_value();
}

long ServerInput::wmState(WId window) const
{
    // The property's type is an atom of the same name as the property, so one atom serves as the
    // type asked for.
    const Atom state = XInternAtom(m_display, "WM_STATE", False);
    return firstValue(Window(window), "WM_STATE", state).value_or(WithdrawnState);
}

bool ServerInput::settleWindows(WId shown, WId hidden)
{
    // Without a window manager nobody sets WM_STATE, and the shown window would count as withdrawn
    // until the time is up; the states are then left out of the check.
    const bool managed = hasWindowManager();
    const auto mapState = [&](WId window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, Window(window), &attributes) ? attributes.map_state : IsUnmapped;
    };
    const auto settled = [&] {
        // A window mapped inside a frame that is not yet mapped is neither viewable nor unmapped,
        // so it satisfies neither side.
        return mapState(shown) == IsViewable && mapState(hidden) == IsUnmapped
            && (!managed || (wmState(shown) == NormalState && wmState(hidden) == WithdrawnState));
    };
    const QDeadlineTimer deadline(Timeout);
    while (!settled()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    // What the window manager did reaches the program behind the marker.
    return deliverMoves();
}

bool ServerInput::hasFocus(WId window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // Only the window itself counts; focus on a child of it, or on none, gives false.
    return focus == Window(window);
}

bool ServerInput::deliverMoves()
{
    XEvent marker{};
    marker.xclient.type = ClientMessage;
    marker.xclient.window = Window(m_markerWindow.winId());
    marker.xclient.message_type = m_markerType;
    marker.xclient.format = 32;
    // Markers are numbered so that a late one from a call that timed out cannot end a later wait:
    // with 5 sent and 4 seen, the wait goes on.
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
    // The condition is tested before the first wait, so events that are already in do not block.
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
    // The top bit marks events made by XSendEvent, as the markers are: 161 becomes 33, the client
    // message.
    const int type = event->response_type & 0x7f;
    // The core events and XInput 2's share their numbers: 2 key press ... 5 button release.
    int inputType = type;
    if (type == XCB_GE_GENERIC) {
        const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
        // Another extension's event gets 0, outside the range counted below.
        inputType = generic->extension == m_inputOpcode ? generic->event_type : 0;
    }
    if (inputType >= XCB_KEY_PRESS && inputType <= XCB_BUTTON_RELEASE) {
        // Kind follows the order of the event numbers: a button press is 4, and 4 - 2 gives
        // ButtonDown. Returning false leaves the event for Qt to handle.
        ++m_seen[inputType - XCB_KEY_PRESS];
        return false;
    }
    if (type != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type != m_markerType)
        return false;
    m_markersSeen = client->data.data32[0];
    // The marker is used up here and goes no further into Qt.
    return true;
}

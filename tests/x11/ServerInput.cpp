#include "ServerInput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

namespace {

// Steps of a pointer move: more than a menu counts before it takes a release for a choice
// rather than for the end of the click that opened it.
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
    return deliver();
}

bool ServerInput::click(const QPoint &global, int button)
{
    if (!moveTo(global))
        return false;
    XTestFakeButtonEvent(m_display, unsigned(button), True, CurrentTime);
    if (!deliver())
        return false;
    XTestFakeButtonEvent(m_display, unsigned(button), False, CurrentTime);
    return deliver();
}

bool ServerInput::press(const QStringList &keys)
{
    for (const QString &key : keys) {
        QList<KeyCode> codes;
        for (const QString &name : key.split(QLatin1Char('+'))) {
            const QString symbol = name == QLatin1String("alt")     ? QStringLiteral("Alt_L")
                                   : name == QLatin1String("ctrl")  ? QStringLiteral("Control_L")
                                   : name == QLatin1String("shift") ? QStringLiteral("Shift_L")
                                                                    : name;
            const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(symbol.toLatin1().constData()));
            if (code == 0)
                qFatal("the X server's keyboard has no key %s", qPrintable(name));
            codes << code;
        }
        for (KeyCode code : codes)
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        if (!deliver())
            return false;
        for (auto code = codes.crbegin(); code != codes.crend(); ++code)
            XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
        if (!deliver())
            return false;
    }
    return true;
}

bool ServerInput::deliver()
{
    XEvent marker{};
    marker.xclient.type = ClientMessage;
    marker.xclient.window = Window(m_markerWindow.winId());
    marker.xclient.message_type = m_markerType;
    marker.xclient.format = 32;
    marker.xclient.data.l[0] = ++m_markersSent;
    // Sent to no event mask, the marker goes to the program that made the window.
    XSendEvent(m_display, marker.xclient.window, False, NoEventMask, &marker);
    XSync(m_display, False);
    const QDeadlineTimer deadline(Timeout);
    // Wakes the wait below now and then, should the marker never come.
    QTimer wake;
    wake.start(50);
    while (m_markersSeen < m_markersSent) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // What the events asked for once the marker was in.
    QCoreApplication::processEvents();
    return true;
}

bool ServerInput::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type != m_markerType)
        return false;
    m_markersSeen = client->data.data32[0];
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// How often a condition on the screen is looked at again while waiting.
constexpr int PollInterval = 20;
// How long a program takes at most to fit a window to the frame it has just got.
constexpr int FitTime = 200;

// A connection of its own to the X server, on which a window that has gone meanwhile
// makes the request fail instead of ending the test.
class Connection
{
public:
    Connection() : m_display(XOpenDisplay(nullptr)), m_previous(XSetErrorHandler([](Display *, XErrorEvent *) { return 0; })) {}
    ~Connection()
    {
        if (m_display)
            XCloseDisplay(m_display);
        XSetErrorHandler(m_previous);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Display *display() const { return m_display; }

private:
    Display *m_display;
    XErrorHandler m_previous;
};

// The client window's place and size on the screen, on that connection.
QRect geometryOn(Display *display, WId window)
{
    // xdotool counts a window manager's frame offset twice: the server itself is asked.
    QRect rect;
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = None;
    if (XGetWindowAttributes(display, window, &attributes)
        && XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child))
        rect = QRect(x, y, attributes.width, attributes.height);
    return rect;
}

QList<unsigned long> propertyOn(Display *display, WId window, const char *name, unsigned long type)
{
    QList<unsigned long> items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &count, &after, &data) == Success
        && actualType == type && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        items = QList<unsigned long>(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

QMargins frameExtentsOn(Display *display, WId window)
{
    const QList<unsigned long> extents = propertyOn(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4)
        return QMargins();
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

} // namespace

QString Desktop::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(Timeout)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<WId> Desktop::visibleWindows(qint64 process)
{
    QList<WId> windows;
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(process), QStringLiteral("--name"), QString()});
    for (const QString &line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows << line.toULongLong();
    return windows;
}

QString Desktop::title(WId window)
{
    return xdotool({QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

// xdotool matches titles without case, and only the ICCCM one, which an open menu lacks:
// the title that counts is the one xdotool reports.
QList<WId> Desktop::windowsTitled(const QString &title, qint64 process)
{
    QList<WId> windows = visibleWindows(process);
    windows.removeIf([&](WId window) { return Desktop::title(window) != title; });
    return windows;
}

QStringList Desktop::visibleTitles(qint64 process)
{
    QStringList titles;
    for (WId window : visibleWindows(process))
        titles << title(window);
    return titles;
}

WId Desktop::waitForWindow(const QString &title, qint64 process, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    do {
        const QList<WId> windows = windowsTitled(title, process);
        if (windows.size() == 1)
            return windows.first();
        QTest::qWait(PollInterval);
    } while (!deadline.hasExpired());
    return 0;
}

bool Desktop::waitUntilHidden(WId window, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    do {
        const QString visible = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QString()});
        if (!visible.split(QLatin1Char('\n')).contains(QString::number(window)))
            return true;
        QTest::qWait(PollInterval);
    } while (!deadline.hasExpired());
    return false;
}

QRect Desktop::geometry(WId window)
{
    const Connection connection;
    return connection.display() ? geometryOn(connection.display(), window) : QRect();
}

QRect Desktop::outerGeometry(WId window)
{
    const Connection connection;
    Display *display = connection.display();
    if (!display)
        return QRect();
    // Size, place and frame read in one state of the server: a window that is resized
    // and then placed, in two requests, is read between them by no reading.
    XGrabServer(display);
    const QRect outer = geometryOn(display, window).marginsAdded(frameExtentsOn(display, window));
    XUngrabServer(display);
    XFlush(display);
    return outer;
}

QList<unsigned long> Desktop::property(WId window, const char *name, unsigned long type)
{
    const Connection connection;
    return connection.display() ? propertyOn(connection.display(), window, name, type) : QList<unsigned long>();
}

bool Desktop::hasWindowManager()
{
    const Connection connection;
    if (!connection.display())
        return false;
    const WId root = DefaultRootWindow(connection.display());
    return !property(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty();
}

QMargins Desktop::frameExtents(WId window)
{
    const Connection connection;
    return connection.display() ? frameExtentsOn(connection.display(), window) : QMargins();
}

void Desktop::waitUntilFramed(WId window)
{
    if (!hasWindowManager())
        return;
    // A window that stays unframed is for the test that waits to find.
    static_cast<void>(QTest::qWaitFor([&] { return !frameExtents(window).isNull(); }, Timeout));
    QTest::qWait(FitTime);
}

QStringList Desktop::allowedActions(WId window)
{
    QStringList names;
    const Connection connection;
    Display *display = connection.display();
    if (!display)
        return names;
    for (unsigned long action : property(window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        if (char *name = XGetAtomName(display, Atom(action))) {
            names << QString::fromLatin1(name);
            XFree(name);
        }
    }
    return names;
}

void Desktop::focus(WId window)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
}

void Desktop::press(WId window, const QStringList &keys)
{
    focus(window);
    press(keys);
}

void Desktop::press(const QStringList &keys)
{
    xdotool(QStringList{QStringLiteral("key")} + keys);
}

void Desktop::type(WId window, const QString &text)
{
    focus(window);
    xdotool({QStringLiteral("type"), text});
}

void Desktop::click(WId window, const QPoint &at, int button)
{
    // The server takes the moves before the click, so no --sync, which waits in vain when
    // the pointer is there already. Qt finds the widget under the pointer again after a
    // popup has closed only once the pointer moves: it comes to the point from elsewhere.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window), QStringLiteral("0"), QStringLiteral("0"),
             QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window), QString::number(at.x()),
             QString::number(at.y()), QStringLiteral("click"), QString::number(button)});
}

void Desktop::enterText(WId window, const QString &text)
{
    press(window, {QStringLiteral("ctrl+a")});
    type(window, text);
    press(window, {QStringLiteral("Return")});
}

void Desktop::requestMaximise(WId window)
{
    QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window),
                                                 QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")});
}

WId Desktop::transientFor(WId window)
{
    const QList<unsigned long> parent = property(window, "WM_TRANSIENT_FOR", XA_WINDOW);
    return parent.isEmpty() ? 0 : WId(parent.front());
}

void Desktop::requestClose(WId window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
}

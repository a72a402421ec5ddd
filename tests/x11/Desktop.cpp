#include "Desktop.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <X11/Xlib.h>

namespace {

// How often a condition on the screen is looked at again while waiting.
constexpr int PollInterval = 20;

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
    QRect rect;
    const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    for (const QString &line : shell.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (name == QLatin1String("X"))
            rect.moveLeft(value);
        else if (name == QLatin1String("Y"))
            rect.moveTop(value);
        else if (name == QLatin1String("WIDTH"))
            rect.setWidth(value);
        else if (name == QLatin1String("HEIGHT"))
            rect.setHeight(value);
    }
    return rect;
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

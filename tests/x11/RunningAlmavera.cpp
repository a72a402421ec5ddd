/*
 * Starts the program as a child process and drives it from outside through keys, clicks and window
 * titles. Methods that work a menu go through choose(), which knows the open menu by its window;
 * they then find the dialog by title with window(), fill it in through Desktop and wait for it to
 * be hidden. Lookups go by the process id of m_process, so they depend on the started process
 * being the program itself. Where a method returns a text, empty means success, and a failure may
 * end with the windows shown at that moment.
 */
#include "RunningAlmavera.h"

#include <QFileInfo>
#include <QTest>

namespace {

// An open menu is a window with no title of its own, which X shows under the program's name.
const QString menuTitle = QStringLiteral("almavera");
// Waited once per attempt, so a menu that never opens costs this twice before choose() or
// chooseFromPopup() gives up.
constexpr int MenuTimeout = 1000;

} // namespace

RunningAlmavera::RunningAlmavera(const QString &workingFolder, User user, const QString &language)
    : m_italian(language.startsWith(QLatin1String("it")))
{
    m_process.setWorkingDirectory(workingFolder);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANG is the weakest of the locale variables: with LANG set to it_IT.UTF-8, an inherited
    // LC_ALL=C would still win. Those that outrank it are therefore taken out of the child's
    // environment.
    if (!language.isEmpty()) {
        environment.insert(QStringLiteral("LANG"), language);
        for (const char *overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QLatin1String(overriding));
    }
    if (user == User::Current) {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(ALMAVERA_EXECUTABLE), QStringList());
    } else {
        // setpriv becomes the program itself, so the process is still the program's.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR")); // the test user's own
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                                    QStringLiteral("--clear-groups"), QStringLiteral(ALMAVERA_EXECUTABLE)});
    }
    // A failed start is not reported here; it shows later as isRunning() being false and
    // exitCode() being empty. For User::Nobody this waits for setpriv to start, not for the
    // program to take its place.
    m_process.waitForStarted(Desktop::Timeout);
}

RunningAlmavera::~RunningAlmavera()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // kill() needs no answer from the program, so an open dialog cannot hold up the end. The wait
    // lets m_process see the end before it is destroyed.
    m_process.kill();
    m_process.waitForFinished(Desktop::Timeout);
}

WId RunningAlmavera::window(const QString &title, int timeout) const
{
    // A process that has already ended gives 0 at once instead of using up the timeout.
    return isRunning() ? Desktop::waitForWindow(title, m_process.processId(), timeout) : 0;
}

bool RunningAlmavera::choose(WId page, const QString &menu, const QString &item) const
{
    // Without a window manager, keys pressed just as a dialog of the program goes are at
    // times lost under load; the menu's accelerator is then pressed once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Desktop::press(page, {QStringLiteral("alt+") + menu});
        // The second attempt is made only when no menu has shown. Once one has, the result depends
        // on it going away again, so the item is not picked twice.
        if (const WId open = window(menuTitle, MenuTimeout)) {
            Desktop::press({item});
            return Desktop::waitUntilHidden(open);
        }
    }
    return false;
}

bool RunningAlmavera::chooseFromPopup(WId window, const QPoint &at, const QString &item) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        Desktop::click(window, at, 3);
        // The parameter hides the method of the same name, hence this->.
        if (const WId open = this->window(menuTitle, MenuTimeout)) {
            Desktop::press({item});
            return Desktop::waitUntilHidden(open);
        }
    }
    return false;
}

QString RunningAlmavera::fileDialogTitle(const QString &english) const
{
    if (!m_italian)
        return english;
    // Only two captions are asked for, "Open" and "Save As", so whatever is not "Open" becomes
    // "Salva come".
    return english == QLatin1String("Open") ? QStringLiteral("Apri") : QStringLiteral("Salva come");
}

QString RunningAlmavera::insertPicture(WId page, const QString &path) const
{
    const QString title = fileDialogTitle(QStringLiteral("Open"));
    if (!choose(page, QStringLiteral("f"), QStringLiteral("i")))
        return QStringLiteral("the File menu does not open");
    const WId dialog = window(title);
    if (!dialog)
        return missing(title);
    Desktop::enterText(dialog, path);
    return Desktop::waitUntilHidden(dialog) ? QString() : QStringLiteral("the open dialog stays open");
}

WId RunningAlmavera::dialog(const QString &title, int timeout) const
{
    WId found = 0;
    const bool shown = QTest::qWaitFor([&] {
        QList<WId> windows = isRunning() ? Desktop::windowsTitled(title, m_process.processId()) : QList<WId>();
        // A window that is transient for no other is dropped, and exactly one must be left. With
        // three windows of the title, one of them transient, that one is found; with two transient
        // ones the wait goes on until one goes or the time is up.
        windows.removeIf([](WId window) { return !Desktop::transientFor(window); });
        found = windows.size() == 1 ? windows.front() : 0;
        return found != 0;
    }, timeout);
    return shown ? found : 0;
}

QString RunningAlmavera::chooseYear(WId page, const QString &text) const
{
    // Unlike the file dialogs' captions, this title is the same whatever language the program was
    // started in.
    const QString title = QStringLiteral("Scegli l'anno");
    if (!choose(page, QStringLiteral("f"), QStringLiteral("a")))
        return QStringLiteral("the File menu does not open");
    const WId box = window(title);
    if (!box)
        return missing(title);
    Desktop::type(box, text);
    Desktop::press(box, {QStringLiteral("Return")});
    return Desktop::waitUntilHidden(box) ? QString() : QStringLiteral("the input box stays open");
}

QString RunningAlmavera::savePage(WId page, const QString &path) const
{
    const QString title = fileDialogTitle(QStringLiteral("Save As"));
    if (!choose(page, QStringLiteral("f"), QStringLiteral("s")))
        return QStringLiteral("the File menu does not open");
    const WId dialog = window(title);
    if (!dialog)
        return missing(title);
    Desktop::enterText(dialog, path);
    if (!Desktop::waitUntilHidden(dialog))
        return QStringLiteral("the save dialog stays open");
    // The file is written after the dialog has gone, and appears only once complete.
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(path); }, Desktop::Timeout))
        return path + QStringLiteral(" was not written; ") + windowsShown();
    return QString();
}

WId RunningAlmavera::switchLayout(WId page) const
{
    // Return takes the item already highlighted in the opened menu. The old page must be hidden
    // before the new one is looked for, since both windows carry the same title.
    if (!choose(page, QStringLiteral("o"), QStringLiteral("Return")) || !Desktop::waitUntilHidden(page))
        return 0;
    return pageWindow();
}

std::optional<int> RunningAlmavera::exitCode(int timeout)
{
    // An end already seen by the event loop (a QTRY_ wait) is not waited for again.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeout))
        return std::nullopt;
    // A process that never started or was ended by a signal has no exit status of its own, so both
    // give the same empty result as one still running.
    if (m_process.error() == QProcess::FailedToStart || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

QString RunningAlmavera::windowsShown() const
{
    if (!isRunning())
        return QStringLiteral("the program has ended");
    // The separator closes one quotation and opens the next: Mesario and Apri give windows shown:
    // "Mesario", "Apri".
    return QStringLiteral("windows shown: \"%1\"")
        .arg(Desktop::visibleTitles(m_process.processId()).join(QStringLiteral("\", \"")));
}

QString RunningAlmavera::missing(const QString &title) const
{
    return QStringLiteral("no \"%1\" window; ").arg(title) + windowsShown();
}

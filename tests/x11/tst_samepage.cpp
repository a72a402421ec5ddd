#include "FileContents.h"
#include "FixedLook.h"
#include "PageWindows.h"

#include "pictures/ExtensionRule.h"
#include "page/PageView.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The child run: the program's page windows in this process, on whatever desktop the
// environment gives, saving both pages into the folder that this variable names.
const char *const pagesFolderVariable = "ALMAVERA_SAMEPAGE_FOLDER";

QStringList childWarnings;

void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        childWarnings << message;
}

// A window manager frames a window some time after it is shown, and the landscape
// window fits itself to the frame then: its page is taken once the size has held.
void settle(QWidget &window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        childWarnings << QStringLiteral("%1 never became exposed").arg(window.objectName());
    QSize last;
    for (int held = 0; held < 5;) {
        QTest::qWait(100);
        held = window.size() == last ? held + 1 : 0;
        last = window.size();
    }
}

// Shows the portrait page, stretches a picture into it, switches to the landscape page
// and back, as a user does, and saves each page: portrait.bmp and landscape.bmp, and the
// pictures that printing at 300 dpi draws of them: portrait-300.png, landscape-300.png.
int saveBothPages(int argc, char **argv)
{
    qInstallMessageHandler(recordWarning);
    QApplication application(argc, argv);
    const QDir folder(qEnvironmentVariable(pagesFolderVariable));
    const QString photo = folder.filePath(QStringLiteral("photo.bmp"));
    {
        PageWindows windows;
        settle(*windows.form1);
        for (bool landscape : {false, true}) {
            PageWindow &window = windows.show(landscape);
            settle(window);
            windows.dialogs(landscape).picturesToInsert.push_back(ExtensionRule::choiceFor(photo));
            window.InserisciImmagine1Click();
            window.AdattaImmagine1Click();
        }
        windows.dialogs4().pageFileNames.push_back(
            ExtensionRule::choiceFor(folder.filePath(QStringLiteral("landscape.bmp"))));
        windows.form4->Salva1Click();
        windows.form4->view().CapturePagePicture(300).save(folder.filePath(QStringLiteral("landscape-300.png")));
        windows.form4->PaginaOrizzontale1Click();
        settle(*windows.form1);
        windows.dialogs1().pageFileNames.push_back(
            ExtensionRule::choiceFor(folder.filePath(QStringLiteral("portrait.bmp"))));
        windows.form1->Salva1Click();
        windows.form1->view().CapturePagePicture(300).save(folder.filePath(QStringLiteral("portrait-300.png")));
        for (const QString &error : windows.errors.shown)
            childWarnings << QStringLiteral("error display: ") + error;
    }
    for (const QString &warning : childWarnings)
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    return childWarnings.isEmpty() ? 0 : 3;
}

// Small, so that stretching it to the frame repeats every pixel; with fine detail, so
// that any smoothing shows.
QImage photo()
{
    QImage image(37, 23, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, ((x ^ y) & 1) ? QColor(20, 40, 200) : QColor(230, 210, 30));
    return image;
}

struct SavedPages
{
    QByteArray portrait;
    QByteArray landscape;
    QByteArray portraitPrinted;
    QByteArray landscapePrinted;
    QString failure;
};

// The X server's resources (the root window's RESOURCE_MANAGER, where xrdb puts them)
// replaced for as long as this lives, as a desktop sets Xft.dpi for its programs.
class ServerResources
{
public:
    explicit ServerResources(const QByteArray &resources)
    {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (!m_connection)
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, m_root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20),
            nullptr);
        if (reply && reply->type == XCB_ATOM_STRING) {
            m_previous = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                                    xcb_get_property_value_length(reply));
            m_hadPrevious = true;
        }
        std::free(reply);
        write(resources);
    }
    ~ServerResources()
    {
        if (!m_connection)
            return;
        if (m_hadPrevious)
            write(m_previous);
        else
            xcb_delete_property(m_connection, m_root, XCB_ATOM_RESOURCE_MANAGER);
        waitForServer(m_connection);
    }
    bool isSet() const { return m_connection; }

private:
    void write(const QByteArray &resources)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING,
                            8, resources.size(), resources.constData());
        waitForServer(m_connection);
    }
    // One round trip: the change has reached the server before a child starts.
    static void waitForServer(xcb_connection_t *connection)
    {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace

// The program saves the same page on every desktop: scaled or not, in any colour scheme,
// on X11 and on Wayland.
class TestSamePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scaledDesktops_data();
    void scaledDesktops();
    void colourSchemes_data();
    void colourSchemes();
    void onWayland();

private:
    // The program's pages as a run with these changes to the environment saves them.
    SavedPages save(const QStringList &environment, const QString &name);
    void compareWithPlain(const SavedPages &pages, bool withLandscape);

    QTemporaryDir m_dir;
    SavedPages m_plain;
};

void TestSamePage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(photo().save(m_dir.filePath(QStringLiteral("photo.bmp")), "BMP"));
    m_plain = save({QStringLiteral("QT_SCALE_FACTOR=1")}, QStringLiteral("plain"));
    QVERIFY2(m_plain.failure.isEmpty(), qPrintable(m_plain.failure));
    QCOMPARE(QImage::fromData(m_plain.portrait).size(), QSize(492, 692));
}

SavedPages TestSamePage::save(const QStringList &environment, const QString &name)
{
    SavedPages pages;
    const QString folder = m_dir.filePath(name);
    QDir().mkpath(folder);
    QFile::copy(m_dir.filePath(QStringLiteral("photo.bmp")), folder + QStringLiteral("/photo.bmp"));
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *unset : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME",
                              "QT_STYLE_OVERRIDE"})
        variables.remove(QLatin1String(unset));
    variables.insert(QLatin1String(pagesFolderVariable), folder);
    // Qt 6.8 warns in a locale that is not UTF-8 (a bare "env -i" gives C), and the child
    // counts every warning.
    const QString locale = variables.value(QStringLiteral("LC_ALL"),
                                           variables.value(QStringLiteral("LC_CTYPE"), variables.value(QStringLiteral("LANG"))));
    if (!locale.contains(QLatin1String("UTF-8"), Qt::CaseInsensitive) && !locale.contains(QLatin1String("utf8"), Qt::CaseInsensitive))
        variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString &setting : environment) {
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        variables.insert(setting.left(equals), setting.mid(equals + 1));
    }
    QProcess child;
    child.setProcessEnvironment(variables);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        pages.failure = QStringLiteral("%1: the run ended with status %2: %3")
                            .arg(name)
                            .arg(child.exitCode())
                            .arg(QString::fromLocal8Bit(child.readAllStandardError()));
        return pages;
    }
    pages.portrait = fileContents(folder + QStringLiteral("/portrait.bmp"));
    pages.landscape = fileContents(folder + QStringLiteral("/landscape.bmp"));
    pages.portraitPrinted = fileContents(folder + QStringLiteral("/portrait-300.png"));
    pages.landscapePrinted = fileContents(folder + QStringLiteral("/landscape-300.png"));
    if (pages.portrait.isEmpty() || pages.landscape.isEmpty() || pages.portraitPrinted.isEmpty()
        || pages.landscapePrinted.isEmpty())
        pages.failure = name + QStringLiteral(": a page was not saved");
    return pages;
}

void TestSamePage::compareWithPlain(const SavedPages &pages, bool withLandscape)
{
    QVERIFY2(pages.failure.isEmpty(), qPrintable(pages.failure));
    QCOMPARE(QImage::fromData(pages.portrait).size(), QImage::fromData(m_plain.portrait).size());
    QVERIFY(pages.portrait == m_plain.portrait);
    QVERIFY(pages.portraitPrinted == m_plain.portraitPrinted);
    if (withLandscape) {
        QCOMPARE(QImage::fromData(pages.landscape).size(), QImage::fromData(m_plain.landscape).size());
        QVERIFY(pages.landscape == m_plain.landscape);
        QVERIFY(pages.landscapePrinted == m_plain.landscapePrinted);
    }
}

void TestSamePage::scaledDesktops_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("resources");
    QTest::newRow("scale 1.25") << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.25")} << QByteArray();
    QTest::newRow("scale 1.5") << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.5")} << QByteArray();
    QTest::newRow("scale 2") << QStringList{QStringLiteral("QT_SCALE_FACTOR=2")} << QByteArray();
    QTest::newRow("screen scale 2") << QStringList{QStringLiteral("QT_SCREEN_SCALE_FACTORS=2")} << QByteArray();
    QTest::newRow("font dpi 144") << QStringList{QStringLiteral("QT_FONT_DPI=144")} << QByteArray();
    QTest::newRow("Xft.dpi 144") << QStringList() << QByteArray("Xft.dpi:\t144\n");
    QTest::newRow("Xft.dpi 192") << QStringList() << QByteArray("Xft.dpi:\t192\n");
}

// The saved page, stretched picture and text included, is the 96-dpi page byte for byte.
void TestSamePage::scaledDesktops()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, resources);
    std::optional<ServerResources> desktop;
    if (!resources.isEmpty()) {
        desktop.emplace(resources);
        QVERIFY(desktop->isSet());
    }
    compareWithPlain(save(environment, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))),
                     true);
}

void TestSamePage::colourSchemes_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("needs");
    const QString config = m_dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/qt6ct"));
    QFile qt6ct(config + QStringLiteral("/qt6ct/qt6ct.conf"));
    if (qt6ct.open(QIODevice::WriteOnly))
        // As qt6ct's own window writes it: without the fonts, Qt 6.8 warns of an empty
        // font description.
        qt6ct.write("[Appearance]\ncustom_palette=true\n"
                    "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\nstyle=Fusion\n"
                    "[Fonts]\nfixed=\"DejaVu Sans Mono,9,-1,5,50,0,0,0,0,0\"\n"
                    "general=\"DejaVu Sans,9,-1,5,50,0,0,0,0,0\"\n");
    qt6ct.close();
    QTest::newRow("qt6ct darker") << QStringList{QStringLiteral("QT_QPA_PLATFORMTHEME=qt6ct"),
                                                 QStringLiteral("XDG_CONFIG_HOME=") + config}
                                  << QStringLiteral("/usr/share/qt6ct/colors/darker.conf");
    QTest::newRow("qt6ct darker, scale 2")
        << QStringList{QStringLiteral("QT_QPA_PLATFORMTHEME=qt6ct"), QStringLiteral("XDG_CONFIG_HOME=") + config,
                       QStringLiteral("QT_SCALE_FACTOR=2")}
        << QStringLiteral("/usr/share/qt6ct/colors/darker.conf");
    QTest::newRow("Adwaita-Dark") << QStringList{QStringLiteral("QT_STYLE_OVERRIDE=Adwaita-Dark")}
                                  << QStringLiteral("Adwaita-Dark");
}

// Under a dark scheme the page is the page of the default scheme, byte for byte.
void TestSamePage::colourSchemes()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, needs);
    if (needs.startsWith(QLatin1Char('/')) ? !QFile::exists(needs)
                                           : !QStyleFactory::keys().contains(needs, Qt::CaseInsensitive))
        QSKIP(qPrintable(needs + QStringLiteral(" is not installed")));
    compareWithPlain(save(environment, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))),
                     true);
}

// Under a headless Wayland compositor of its own the program starts without a warning,
// switches layouts and saves the portrait page of X11.
void TestSamePage::onWayland()
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        QSKIP("weston is not installed: no Wayland compositor to run on");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = QStringLiteral("almavera-test-%1").arg(QCoreApplication::applicationPid());
    QProcess compositor;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    variables.remove(QStringLiteral("DISPLAY"));
    compositor.setProcessEnvironment(variables);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                              QStringLiteral("--width=1600"), QStringLiteral("--height=1200"),
                              QStringLiteral("--idle-time=0")});
    const QString socketPath = runtime.filePath(socket);
    const bool up = compositor.waitForStarted(10000)
        && QTest::qWaitFor([&] { return QFile::exists(socketPath) || compositor.state() != QProcess::Running; }, 10000)
        && QFile::exists(socketPath);
    if (!up) {
        compositor.kill();
        compositor.waitForFinished();
        QSKIP(qPrintable(QStringLiteral("weston cannot start here: ") + QString::fromLocal8Bit(compositor.readAll())));
    }
    QStringList wayland{QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=") + socket,
                        QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path(), QStringLiteral("DISPLAY=")};
#ifdef ALMAVERA_ADDRESS_SANITIZER
    // Qt's Wayland plugin leaves libwayland-client's objects allocated at exit, some from
    // the plugin itself, unloaded by the time LeakSanitizer reports, so that no frame has
    // a name to suppress. The same windows' own leaks are checked in the X11 runs.
    wayland << QStringLiteral("LSAN_OPTIONS=%1:detect_leaks=0").arg(qEnvironmentVariable("LSAN_OPTIONS"));
#endif
    const SavedPages pages = save(wayland, QStringLiteral("wayland"));
    compositor.terminate();
    if (!compositor.waitForFinished(5000)) {
        compositor.kill();
        compositor.waitForFinished();
    }
    // The landscape page lies under Qt's own title bar there, whose height is Qt's.
    compareWithPlain(pages, false);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(pagesFolderVariable))
        return saveBothPages(argc, argv);
    QApplication application(argc, argv);
    applyFixedLook();
    TestSamePage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_samepage.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"
#include "FileContents.h"
#include "RunningAlmavera.h"
#include "ScreenGrab.h"
#include "TestMain.h"

#include "files/PicturePreviewWindow.h"
#include "print/DialogPlacement.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace {

constexpr QSize portraitPage(492, 692);
constexpr QSize landscapeOuterSize(746, 512);

// A window of this process that takes the keyboard focus from the program's windows.
class OtherWindow : public QWidget
{
public:
    OtherWindow()
    {
        setWindowTitle(QStringLiteral("Altro"));
        // Far from every window of the program, so that no screen picture shows it.
        setGeometry(1400, 1050, 120, 60);
        show();
    }
};

} // namespace

// The program's windows as the window manager frames them, and as a bare server shows
// them: the test command runs this test in both. Under a manager, sizes and places that
// count the frame are read from the frame widths the manager reports.
class TestWindowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    // The landscape window is 746 x 512 with its frame; its page is the client area
    // below the menu bar (744 x 468 inside openbox's frame, 746 x 493 without one).
    void landscapeWindowOuterSize()
    {
        RunningAlmavera program(m_dir->path());
        const WId portrait = program.pageWindow();
        QVERIFY2(portrait, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        const int menuBar = menuBarHeight(portrait);
        const WId landscape = program.switchLayout(portrait);
        QVERIFY2(landscape, qPrintable(program.windowsShown()));
        if (Desktop::hasWindowManager())
            QTRY_VERIFY_WITH_TIMEOUT(!Desktop::frameExtents(landscape).isNull(), Desktop::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop::outerGeometry(landscape).size(), landscapeOuterSize, Desktop::Timeout);
        // Placed once: the frame, not the client area, stands where the window was put.
        QCOMPARE(Desktop::outerGeometry(landscape).topLeft(), QPoint(235, 107));

        const QString saved = m_dir->filePath(QStringLiteral("landscape.bmp"));
        QCOMPARE(program.savePage(landscape, saved), QString());
        const QSize client = Desktop::geometry(landscape).size();
        QCOMPARE(QImage(saved, "BMP").size(), client - QSize(0, menuBar));
    }

    // Both printer dialogs of both windows stand centred across the main window's
    // monitor and a third of the free height down, counted for the dialog with its frame.
    void printerDialogPlacement_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        const QString print = QStringLiteral("Print");
        const QString setup = QStringLiteral("Print Setup");
        QTest::newRow("portrait, Stampa") << false << QStringLiteral("m") << print;
        QTest::newRow("portrait, Imposta stampante") << false << QStringLiteral("p") << setup;
        QTest::newRow("landscape, Stampa") << true << QStringLiteral("m") << print;
        QTest::newRow("landscape, Imposta stampante") << true << QStringLiteral("p") << setup;
    }

    void printerDialogPlacement()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, item);
        QFETCH(QString, title);
        RunningAlmavera program(m_dir->path());
        WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        if (landscape) {
            page = program.switchLayout(page);
            QVERIFY2(page, qPrintable(program.windowsShown()));
        }
        QVERIFY(program.choose(page, QStringLiteral("f"), item));
        const WId dialog = program.window(title);
        QVERIFY2(dialog, qPrintable(program.missing(title)));
        if (Desktop::hasWindowManager())
            QTRY_VERIFY_WITH_TIMEOUT(!Desktop::frameExtents(dialog).isNull(), Desktop::Timeout);
        const QRect monitor = QGuiApplication::primaryScreen()->geometry();
        QTRY_COMPARE_WITH_TIMEOUT(Desktop::outerGeometry(dialog).topLeft(),
                                  DialogPlacement::topLeft(monitor, Desktop::outerGeometry(dialog).size()),
                                  Desktop::Timeout);
        Desktop::press(dialog, {QStringLiteral("Escape")});
        QVERIFY(Desktop::waitUntilHidden(dialog));
    }

    // "Opzioni >>" makes the print dialog grow and "Opzioni <<" shrink; it is placed by
    // its rule again for each size.
    void printDialogPlacedAgainWhenResized()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("m")));
        const QString title = QStringLiteral("Print");
        const WId dialog = program.window(title);
        QVERIFY2(dialog, qPrintable(program.missing(title)));
        Desktop::waitUntilFramed(dialog);
        const QRect monitor = QGuiApplication::primaryScreen()->geometry();
        const QSize small = Desktop::outerGeometry(dialog).size();
        for (int press = 0; press < 2; ++press) {
            // Alt+O: the options button's accelerator, in English and in Italian.
            Desktop::press(dialog, {QStringLiteral("alt+o")});
            if (press == 0)
                QTRY_VERIFY_WITH_TIMEOUT(Desktop::outerGeometry(dialog).height() > small.height(), Desktop::Timeout);
            else
                QTRY_COMPARE_WITH_TIMEOUT(Desktop::outerGeometry(dialog).height(), small.height(), Desktop::Timeout);
            // The dialog lays itself out anew in steps, each a resize and then the move
            // that places it for that size: between the two it stands where the size
            // before had it. The verdict is on the one reading that found it placed, not
            // on another read a moment later, which may fall between the next two.
            QRect outer;
            const bool placedByRule = QTest::qWaitFor([&] {
                outer = Desktop::outerGeometry(dialog);
                return outer.topLeft() == DialogPlacement::topLeft(monitor, outer.size());
            }, 3 * Desktop::Timeout);
            QVERIFY2(placedByRule, qPrintable(QStringLiteral("%1 x %2 at %3, %4").arg(outer.width()).arg(outer.height())
                                                  .arg(outer.x()).arg(outer.y())));
        }
        Desktop::press(dialog, {QStringLiteral("Escape")});
        QVERIFY(Desktop::waitUntilHidden(dialog));
    }

    // The year box stands centred on the screen with its frame.
    void yearBoxCentred()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("a")));
        const QString title = QStringLiteral("Scegli l'anno");
        const WId box = program.window(title);
        QVERIFY2(box, qPrintable(program.missing(title)));
        if (Desktop::hasWindowManager())
            QTRY_VERIFY_WITH_TIMEOUT(!Desktop::frameExtents(box).isNull(), Desktop::Timeout);
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        QTRY_COMPARE_WITH_TIMEOUT(Desktop::outerGeometry(box).center(), centre, Desktop::Timeout);
        Desktop::press(box, {QStringLiteral("Escape")});
        QVERIFY(Desktop::waitUntilHidden(box));
    }

    // The picture preview window stands centred on the screen with its frame.
    void previewWindowCentred()
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        PicturePreviewWindow preview(picture, nullptr);
        preview.show();
        Desktop::waitUntilFramed(preview.winId());
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        QTRY_COMPARE_WITH_TIMEOUT(Desktop::outerGeometry(preview.winId()).center(), centre, Desktop::Timeout);
    }

    // The preview window of a camera's 6000 x 4000 photo stands inside the screen's
    // available area with its frame, title bar and all, the photo scaled down to it.
    void previewWindowOfALargePhotoInsideTheScreen()
    {
        QImage picture(6000, 4000, QImage::Format_RGB888);
        picture.fill(Qt::darkCyan);
        PicturePreviewWindow preview(picture, nullptr);
        preview.show();
        Desktop::waitUntilFramed(preview.winId());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(available.contains(Desktop::outerGeometry(preview.winId())), Desktop::Timeout);
        const QRect outer = Desktop::outerGeometry(preview.winId());
        QVERIFY(outer.width() == available.width() || outer.height() == available.height());
        const QSize shown = Desktop::geometry(preview.winId()).size() - QSize(2, 2) * PicturePreviewWindow::Margin;
        QVERIFY2(qAbs(shown.width() * 4000 - shown.height() * 6000) < 6000,
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    }

    // The Info dialog is a fixed frame at its place that cannot be minimised or
    // maximised, stands over the page that shows it, ignores Esc and closes with Enter.
    void infoDialogFrame()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        Desktop::press(page, {QStringLiteral("alt+n")});
        const QString title = QStringLiteral("Info");
        const WId info = program.window(title);
        QVERIFY2(info, qPrintable(program.missing(title)));
        QCOMPARE(Desktop::geometry(info).size(), QSize(217, 153));
        if (Desktop::hasWindowManager()) {
            QTRY_VERIFY_WITH_TIMEOUT(!Desktop::allowedActions(info).isEmpty(), Desktop::Timeout);
            const QStringList actions = Desktop::allowedActions(info);
            for (const char *offered : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                        "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
                QVERIFY2(!actions.contains(QLatin1String(offered)), qPrintable(actions.join(QLatin1Char(' '))));
            QTRY_VERIFY_WITH_TIMEOUT(!Desktop::frameExtents(info).isNull(), Desktop::Timeout);
        }
        QCOMPARE(Desktop::outerGeometry(info).topLeft(), QPoint(307, 185));
        QCOMPARE(Desktop::transientFor(info), page);

        Desktop::press(info, {QStringLiteral("Escape")});
        QVERIFY(!Desktop::waitUntilHidden(info, 500));
        Desktop::press(info, {QStringLiteral("Return")});
        QVERIFY(Desktop::waitUntilHidden(info));
    }

    // Whatever close button a manager puts on the Info dialog's title bar closes it.
    void infoDialogCloseRequest()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        Desktop::press(page, {QStringLiteral("alt+n")});
        const QString title = QStringLiteral("Info");
        const WId info = program.window(title);
        QVERIFY2(info, qPrintable(program.missing(title)));
        Desktop::requestClose(info);
        QVERIFY(Desktop::waitUntilHidden(info));
        QVERIFY(program.isRunning());
        QCOMPARE(program.pageWindow(), page);
    }

    // The Info dialog, the year box and the message boxes offer neither minimise nor
    // maximise, under openbox and icewm alike; each closes on the close request, the boxes
    // as their cancelling button does (the test command also runs this under icewm).
    void dialogsOfferOnlyWhatTheyDo_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Info") << QStringLiteral("Info");
        QTest::newRow("year box") << QStringLiteral("Scegli l'anno");
        QTest::newRow("error box") << QStringLiteral("almavera");
        QTest::newRow("save prompt") << QStringLiteral("Almavera");
        QTest::newRow("printer set-up") << QStringLiteral("Print Setup");
    }

    void dialogsOfferOnlyWhatTheyDo()
    {
        QFETCH(QString, dialog);
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        if (dialog == QStringLiteral("almavera")) {
            QCOMPARE(program.chooseYear(page, QStringLiteral("abc")), QString());
        } else if (dialog == QStringLiteral("Almavera")) {
            // A confirmed colour marks the page modified; the exit then asks.
            QVERIFY(program.choose(page, QStringLiteral("o"), QStringLiteral("s")));
            const WId colours = program.window(QStringLiteral("Select Color"));
            QVERIFY2(colours, qPrintable(program.missing(QStringLiteral("Select Color"))));
            Desktop::press(colours, {QStringLiteral("Return")});
            QVERIFY(Desktop::waitUntilHidden(colours));
            QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("e")));
        } else if (dialog == QStringLiteral("Print Setup")) {
            QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("p")));
        } else if (dialog == QStringLiteral("Info")) {
            Desktop::press(page, {QStringLiteral("alt+n")});
        } else {
            QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("a")));
        }
        const WId box = program.dialog(dialog);
        QVERIFY2(box, qPrintable(program.missing(dialog)));
        if (Desktop::hasWindowManager()) {
            QTRY_VERIFY_WITH_TIMEOUT(!Desktop::allowedActions(box).isEmpty(), Desktop::Timeout);
            const QStringList actions = Desktop::allowedActions(box);
            for (const char *offered : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                        "_NET_WM_ACTION_MAXIMIZE_VERT"})
                QVERIFY2(!actions.contains(QLatin1String(offered)), qPrintable(actions.join(QLatin1Char(' '))));
            // The Info dialog and the save prompt ask for no close button; openbox gives
            // them one all the same.
            if (dialog != QStringLiteral("Info") && dialog != QStringLiteral("Almavera"))
                QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(actions.join(QLatin1Char(' '))));
        }
        Desktop::requestClose(box);
        if (dialog == QStringLiteral("Almavera")) {
            // Only its buttons answer the save prompt.
            QVERIFY(!Desktop::waitUntilHidden(box, 500));
            Desktop::press(box, {QStringLiteral("n")});
        }
        QVERIFY(Desktop::waitUntilHidden(box));
    }

    // The portrait window has no maximise: the manager offers none, and a request to
    // maximise it leaves the window and its page as they were.
    void portraitWindowNotMaximised()
    {
        if (!Desktop::hasWindowManager())
            QSKIP("maximising is the window manager's");
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QTRY_VERIFY_WITH_TIMEOUT(!Desktop::allowedActions(page).isEmpty(), Desktop::Timeout);
        QTRY_VERIFY2_WITH_TIMEOUT(!Desktop::allowedActions(page).contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ"))
                                      && !Desktop::allowedActions(page).contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_VERT")),
                                  qPrintable(Desktop::allowedActions(page).join(QLatin1Char(' '))), Desktop::Timeout);
        QVERIFY(Desktop::allowedActions(page).contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")));
        const QString before = m_dir->filePath(QStringLiteral("before.bmp"));
        QCOMPARE(program.savePage(page, before), QString());
        const QRect placed = Desktop::geometry(page);

        Desktop::requestMaximise(page);
        QTest::qWait(1000);
        QCOMPARE(Desktop::geometry(page), placed);
        const QString after = m_dir->filePath(QStringLiteral("after.bmp"));
        QCOMPARE(program.savePage(page, after), QString());
        QCOMPARE(QImage(after, "BMP").size(), portraitPage);
        QVERIFY(fileContents(before) == fileContents(after));
    }

    // The focus rectangle is part of the page: switching to the landscape page and back,
    // twice, leaves the portrait page as it was, to the byte.
    void layoutRoundTripsKeepThePage()
    {
        RunningAlmavera program(m_dir->path());
        WId portrait = program.pageWindow();
        QVERIFY2(portrait, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        const QString before = m_dir->filePath(QStringLiteral("before.bmp"));
        QCOMPARE(program.savePage(portrait, before), QString());
        for (int trip = 0; trip < 2; ++trip) {
            const WId landscape = program.switchLayout(portrait);
            QVERIFY2(landscape, qPrintable(program.windowsShown()));
            portrait = program.switchLayout(landscape);
            QVERIFY2(portrait, qPrintable(program.windowsShown()));
        }
        const QString after = m_dir->filePath(QStringLiteral("after.bmp"));
        QCOMPARE(program.savePage(portrait, after), QString());
        QVERIFY(!fileContents(before).isEmpty());
        QVERIFY(fileContents(before) == fileContents(after));
    }

    // A click on a day of another month while the window is not active moves the focus
    // rectangle there on the screen as in the page: the grid that had it loses it.
    void clickIntoInactiveWindow()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        // Gives the window the focus once, so that January's grid draws as the active one.
        Desktop::press(page, {QStringLiteral("Right")});
        OtherWindow other;
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        Desktop::focus(other.winId());
        QTest::qWait(300);

        // May's grid lies in the first column of the second row; a day of its third week.
        const int menuBar = menuBarHeight(page);
        Desktop::click(page, QPoint(8 + 8 + 57, menuBar + 323 + 56 + 104 + 40), 1);
        QTest::qWait(500);
        const QRect client = Desktop::geometry(page);
        const QImage screen = ScreenGrab::screenPart(QRect(client.topLeft() + QPoint(0, menuBar), portraitPage));

        const QString saved = m_dir->filePath(QStringLiteral("page.bmp"));
        QCOMPARE(program.savePage(page, saved), QString());
        const QImage picture(saved, "BMP");
        QCOMPARE(picture.size(), portraitPage);
        QCOMPARE(ScreenGrab::mismatch(screen, picture), QString());
    }

private:
    // The menu bar above the page: what the portrait window's client area holds beyond it.
    static int menuBarHeight(WId portrait) { return Desktop::geometry(portrait).height() - portraitPage.height(); }

    std::optional<QTemporaryDir> m_dir;
};

ALMAVERA_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"

#include "Desktop.h"
#include "RunningAlmavera.h"
#include "SessionManager.h"
#include "TestMain.h"

#include "forms/BasicColourDialog.h"
#include "forms/FontEffectsDialog.h"
#include "page/PageLayout.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

constexpr int portraitPageHeight = 692;
const QString savePromptTitle = QStringLiteral("Almavera");
// An open menu is a window with no title of its own, which X shows under the program's name.
const QString menuTitle = QStringLiteral("almavera");

} // namespace

// What the keyboard alone reaches in the real program and its dialogs on a real X
// server, and the session manager's request to save before a logout.
class TestKeyboardOnly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void pictureMenuFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("key");
        for (bool landscape : {false, true}) {
            const char *layout = landscape ? "landscape" : "portrait";
            QTest::addRow("%s, Menu", layout) << landscape << "Menu";
            QTest::addRow("%s, Shift+F10", layout) << landscape << "shift+F10";
        }
    }

    // The Menu key and Shift+F10 open the picture menu in both layouts, at the picture
    // and not where the pointer happens to be, whatever control has the focus.
    void pictureMenuFromTheKeyboard()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, key);
        RunningAlmavera program(m_dir->path());
        WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        const int menuBar = Desktop::geometry(page).height() - portraitPageHeight;
        if (landscape) {
            page = program.switchLayout(page);
            QVERIFY2(page, qPrintable(program.windowsShown()));
            Desktop::waitUntilFramed(page);
        }
        // The pointer far from the picture.
        Desktop::click(page, QPoint(-200, -200), 0);
        Desktop::press(page, {key});
        const WId menu = program.window(menuTitle);
        QVERIFY2(menu, qPrintable(program.windowsShown()));
        const QRect frame = (landscape ? PageLayout::landscape() : PageLayout::portrait()).frame;
        const QPoint expected = Desktop::geometry(page).topLeft() + QPoint(0, menuBar) + frame.center();
        const QPoint opened = Desktop::geometry(menu).topLeft();
        QVERIFY2((opened - expected).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("opened at %1,%2, the picture's centre is at %3,%4")
                                .arg(opened.x()).arg(opened.y()).arg(expected.x()).arg(expected.y())));
        Desktop::press({QStringLiteral("Escape")});
        QVERIFY(Desktop::waitUntilHidden(menu));
        QVERIFY(program.isRunning());
    }

    // Return on "Define Custom Colors >>" unfolds the editor, as Space does, and leaves
    // the dialog open; Return elsewhere still confirms it.
    void colourDialogDefineButtonTakesReturn()
    {
        BasicColourDialog dialog(Qt::red);
        auto *define = findButton(dialog, QStringLiteral("Define Custom Colors >>"));
        QVERIFY(define);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        define->setFocus();
        Desktop::press(dialog.winId(), {QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!define->isEnabled(), Desktop::Timeout);
        QVERIFY(dialog.isVisible());
        QVERIFY(findButton(dialog, QStringLiteral("Add to Custom Colors"))->isVisible());
        Desktop::press(dialog.winId(), {QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), Desktop::Timeout);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The font dialog opens on its list of families, as Qt's own does: Down picks the
    // next family there.
    void fontDialogOpensOnTheFamilies()
    {
        FontEffectsDialog dialog(TFont::windowFont());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Desktop::focus(dialog.winId());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isActiveWindow(), Desktop::Timeout);
        auto *families = qobject_cast<QListView *>(QApplication::focusWidget());
        QVERIFY2(families, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        const QString before = families->currentIndex().data().toString();
        QCOMPARE(before, TFont::windowFont().toQFont().family());
        Desktop::press(dialog.winId(), {QStringLiteral("Down")});
        QTRY_VERIFY_WITH_TIMEOUT(families->currentIndex().data().toString() != before, Desktop::Timeout);
        QCOMPARE(dialog.chosenFont().name, families->currentIndex().data().toString());
        dialog.reject();
    }

    void saveRequestBeforeLogout_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("answer");   // to the save prompt; empty: none comes
        QTest::addColumn<QString>("saveAs");   // typed into the save dialog; empty: cancelled
        QTest::addColumn<bool>("ends");
        QTest::newRow("unmodified") << false << "" << "" << true;
        QTest::newRow("modified, No") << true << "n" << "" << true;
        QTest::newRow("modified, saved") << true << "Return" << "page.bmp" << true;
        QTest::newRow("modified, save cancelled") << true << "Return" << "" << false;
    }

    // A session manager's request to save before a logout runs the portrait window's
    // close path: a modified page is offered for saving, and a cancelled save dialog
    // cancels the logout, with the program running on.
    void saveRequestBeforeLogout()
    {
        QFETCH(bool, modified);
        QFETCH(QString, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, ends);
        SessionManager manager;
        QVERIFY(!manager.address().isEmpty());
        qputenv("SESSION_MANAGER", manager.address().toLocal8Bit());
        RunningAlmavera program(m_dir->path());
        qunsetenv("SESSION_MANAGER");
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QTRY_VERIFY_WITH_TIMEOUT(manager.hasClient(), Desktop::Timeout);
        if (modified)
            QCOMPARE(program.chooseYear(page, QStringLiteral("2031")), QString());

        manager.requestSaveBeforeLogout();
        QTRY_VERIFY_WITH_TIMEOUT(manager.interactionRequested(), Desktop::Timeout);
        if (!answer.isEmpty()) {
            const WId prompt = program.window(savePromptTitle);
            QVERIFY2(prompt, qPrintable(program.missing(savePromptTitle)));
            Desktop::press(prompt, {answer});
            if (answer == QLatin1String("Return")) {
                const WId dialog = program.window(QStringLiteral("Save As"));
                QVERIFY2(dialog, qPrintable(program.missing(QStringLiteral("Save As"))));
                if (saveAs.isEmpty())
                    Desktop::press(dialog, {QStringLiteral("Escape")});
                else
                    Desktop::enterText(dialog, m_dir->filePath(saveAs));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(manager.saveDone(), Desktop::Timeout);
        QCOMPARE(manager.shutdownCancelled(), !ends);
        if (ends) {
            QCOMPARE(program.exitCode(Desktop::Timeout), std::optional<int>(0));
        } else {
            QVERIFY(program.isRunning());
            QCOMPARE(program.pageWindow(), page);
        }
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), saveAs.isEmpty() ? QStringList() : QStringList{saveAs});
    }

private:
    static QPushButton *findButton(QWidget &dialog, const QString &text)
    {
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text().remove(QLatin1Char('&')) == text)
                return button;
        }
        return nullptr;
    }

    std::optional<QTemporaryDir> m_dir;
};

ALMAVERA_TEST_MAIN(TestKeyboardOnly)
#include "tst_keyboardonly.moc"

#include "Desktop.h"
#include "MessageBoxText.h"
#include "RunningAlmavera.h"
#include "TestMain.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QString savePrompt = QStringLiteral("Il mesario è stato modificato! Salvare?");

// The page picture of the portrait page as a 32-bit BMP file.
constexpr qint64 portraitBmpSize = 54 + 4 * 492 * 692;

} // namespace

// How the real program ends, driven through its menus, its own dialogs and the close
// request of a window manager, as seen in its exit status and the files it leaves.
class TestExitStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void endOfRun_data()
    {
        QTest::addColumn<bool>("closeRequest");   // false: File > Esci
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("answer");      // to the save prompt; empty: no prompt comes
        QTest::addColumn<QString>("saveAs");      // typed into the save dialog; empty: cancelled
        QTest::addColumn<int>("status");

        for (bool closeRequest : {false, true}) {
            const char *path = closeRequest ? "close request" : "Esci";
            const int status = closeRequest ? 0 : 1;
            QTest::addRow("%s, unmodified", path) << closeRequest << false << "" << "" << status;
            QTest::addRow("%s, No", path) << closeRequest << true << "No" << "" << status;
            QTest::addRow("%s, Yes, save cancelled", path) << closeRequest << true << "Yes" << "" << status;
            QTest::addRow("%s, Yes, saved as BMP", path) << closeRequest << true << "Yes" << "page.bmp" << status;
            QTest::addRow("%s, Yes, saved as JPEG", path) << closeRequest << true << "Yes" << "page.jpg" << status;
        }
    }

    // File > Esci ends with 1 and a close of the portrait window with 0, after No or a
    // save; only a modified page is offered for saving.
    void endOfRun()
    {
        QFETCH(bool, closeRequest);
        QFETCH(bool, modified);
        QFETCH(QString, answer);
        QFETCH(QString, saveAs);
        QFETCH(int, status);
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        if (modified)
            QCOMPARE(changeBaseColour(program, page), QString());

        if (closeRequest)
            Desktop::requestClose(page);
        else
            QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("e")));
        if (!answer.isEmpty()) {
            const WId prompt = program.window(QStringLiteral("Almavera"));
            QVERIFY2(prompt, qPrintable(program.missing(QStringLiteral("Almavera"))));
            QCOMPARE(MessageBoxText::mismatch(prompt, QMessageBox::NoIcon, savePrompt, QMessageBox::Yes | QMessageBox::No),
                     QString());
            Desktop::press(prompt, {answer == QLatin1String("Yes") ? QStringLiteral("Return") : QStringLiteral("n")});
        }
        if (answer == QLatin1String("Yes"))
            QCOMPARE(saveThroughDialog(program, saveAs), QString());
        if (answer == QLatin1String("Yes") && saveAs.isEmpty()) {
            // The cancelled save dialog cancels the end: the page is still there and still
            // modified, so the same way out asks again.
            QVERIFY(!program.exitCode(300));
            QCOMPARE(program.pageWindow(), page);
            QCOMPARE(endAnswering(program, page, closeRequest, QStringLiteral("n")), QString());
        }

        QCOMPARE(program.exitCode(Desktop::Timeout), std::optional<int>(status));
        const QString target = m_dir->filePath(saveAs);
        if (saveAs.endsWith(QLatin1String(".bmp")))
            QCOMPARE(QFileInfo(target).size(), portraitBmpSize);
        if (saveAs.endsWith(QLatin1String(".jpg")))
            QCOMPARE(QImage(target, "JPEG").size(), QSize(492, 692));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), saveAs.isEmpty() ? QStringList() : QStringList{saveAs});
    }

    void endingAsksForTheOtherPage_data()
    {
        QTest::addColumn<bool>("closeRequest");   // false: File > Esci
        QTest::addColumn<bool>("fromLandscape");  // the page in view; the other one is modified
        QTest::addColumn<QString>("answer");      // to the save prompt for the other page
        QTest::addColumn<QString>("saveAs");      // typed into the save dialog; empty: cancelled
        QTest::addColumn<int>("status");          // -1: the program runs on

        QTest::newRow("Esci from landscape, No") << false << true << "No" << "" << 1;
        QTest::newRow("Esci from landscape, saved as BMP") << false << true << "Yes" << "page.bmp" << 1;
        QTest::newRow("Esci from landscape, save cancelled") << false << true << "Yes" << "" << -1;
        QTest::newRow("Esci from portrait, saved as BMP") << false << false << "Yes" << "page.bmp" << 1;
        QTest::newRow("close request, No") << true << false << "No" << "" << 0;
        QTest::newRow("close request, saved as JPEG") << true << false << "Yes" << "page.jpg" << 0;
        QTest::newRow("close request, save cancelled") << true << false << "Yes" << "" << -1;
    }

    // The program does not end while the page out of view has unsaved changes: it
    // shows that page's window and asks for it. A cancelled save dialog keeps it running
    // on that page, still modified.
    void endingAsksForTheOtherPage()
    {
        QFETCH(bool, closeRequest);
        QFETCH(bool, fromLandscape);
        QFETCH(QString, answer);
        QFETCH(QString, saveAs);
        QFETCH(int, status);
        RunningAlmavera program(m_dir->path());
        const WId portrait = program.pageWindow();
        QVERIFY2(portrait, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        WId landscape = 0;
        if (fromLandscape) {
            QCOMPARE(changeBaseColour(program, portrait), QString());
            landscape = program.switchLayout(portrait);
            QVERIFY2(landscape, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        } else {
            landscape = program.switchLayout(portrait);
            QVERIFY2(landscape, qPrintable(program.missing(RunningAlmavera::pageTitle())));
            QCOMPARE(changeBaseColour(program, landscape), QString());
            QCOMPARE(program.switchLayout(landscape), portrait);
        }
        const WId inView = fromLandscape ? landscape : portrait;
        const WId other = fromLandscape ? portrait : landscape;

        if (closeRequest)
            Desktop::requestClose(inView);
        else
            QVERIFY(program.choose(inView, QStringLiteral("f"), QStringLiteral("e")));
        const WId prompt = program.window(QStringLiteral("Almavera"));
        QVERIFY2(prompt, qPrintable(program.missing(QStringLiteral("Almavera"))));
        QCOMPARE(MessageBoxText::mismatch(prompt, QMessageBox::NoIcon, savePrompt, QMessageBox::Yes | QMessageBox::No),
                 QString());
        QCOMPARE(program.pageWindow(), other);
        const int otherWidth = Desktop::geometry(other).width();
        Desktop::press(prompt, {answer == QLatin1String("Yes") ? QStringLiteral("Return") : QStringLiteral("n")});
        if (answer == QLatin1String("Yes"))
            QCOMPARE(saveThroughDialog(program, saveAs), QString());

        if (status < 0) {
            QVERIFY(!program.exitCode(300));
            QCOMPARE(program.pageWindow(), other);
            // Still modified: Esci from it asks again; the page first in view has nothing to save.
            QCOMPARE(endAnswering(program, other, false, QStringLiteral("n")), QString());
            status = 1;
        }
        QCOMPARE(program.exitCode(Desktop::Timeout), std::optional<int>(status));
        const QString target = m_dir->filePath(saveAs);
        // The saved page is the other one, which was in view when it was saved.
        if (!saveAs.isEmpty())
            QCOMPARE(QImage(target).width(), otherWidth);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), saveAs.isEmpty() ? QStringList() : QStringList{saveAs});
    }

    // A page whose only change is its year is offered for saving.
    void yearThenEsciAsks()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.chooseYear(page, QStringLiteral("2009")), QString());
        QCOMPARE(endAnswering(program, page, false, QStringLiteral("Return")), QString());
        QCOMPARE(saveThroughDialog(program, QStringLiteral("page.bmp")), QString());
        QCOMPARE(program.exitCode(Desktop::Timeout), std::optional<int>(1));
        QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("page.bmp"))).size(), portraitBmpSize);
    }

    // A save that fails on the way out is reported; the program goes on with the page
    // still modified, so the next exit asks again.
    void failedSaveDuringExit()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(changeBaseColour(program, page), QString());
        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("e")));
        WId prompt = program.window(QStringLiteral("Almavera"));
        QVERIFY2(prompt, qPrintable(program.missing(QStringLiteral("Almavera"))));
        Desktop::press(prompt, {QStringLiteral("Return")});
        const QString target = m_dir->filePath(QStringLiteral("missing/page.bmp"));
        QCOMPARE(saveThroughDialog(program, QStringLiteral("missing/page.bmp")), QString());

        const WId error = program.window(QStringLiteral("almavera"));
        QVERIFY2(error, qPrintable(program.missing(QStringLiteral("almavera"))));
        QCOMPARE(MessageBoxText::mismatch(error, QMessageBox::Critical, QStringLiteral("Cannot create file %1.").arg(target),
                                          QMessageBox::Ok),
                 QString());
        Desktop::press(error, {QStringLiteral("Return")});
        QVERIFY(Desktop::waitUntilHidden(error));
        QVERIFY(!program.exitCode(200));
        QCOMPARE(program.pageWindow(), page);

        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("e")));
        prompt = program.window(QStringLiteral("Almavera"));
        QVERIFY2(prompt, qPrintable(program.missing(QStringLiteral("Almavera"))));
        Desktop::press(prompt, {QStringLiteral("n")});
        QCOMPARE(program.exitCode(Desktop::Timeout), std::optional<int>(1));
    }

    void promptAnsweredOnlyByItsButtons_data()
    {
        QTest::addColumn<bool>("closeRequest");   // false: File > Esci
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("Esci, then No") << false << "n" << 1;
        QTest::newRow("close request, then No") << true << "n" << 0;
        QTest::newRow("Esci, then Yes") << false << "Return" << 1;
        QTest::newRow("close request, then Yes") << true << "Return" << 0;
    }

    // Esc and the close request on the save prompt answer nothing: it stays open over the
    // page, with the program running, until Yes or No, which then do what they always do.
    void promptAnsweredOnlyByItsButtons()
    {
        QFETCH(bool, closeRequest);
        QFETCH(QString, answer);
        QFETCH(int, status);
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(changeBaseColour(program, page), QString());
        QCOMPARE(endAnswering(program, page, closeRequest, QStringLiteral("Escape")), QString());
        const WId prompt = program.window(QStringLiteral("Almavera"));
        QVERIFY2(prompt, qPrintable(program.missing(QStringLiteral("Almavera"))));
        QVERIFY(!Desktop::waitUntilHidden(prompt, 300));
        Desktop::requestClose(prompt);
        QVERIFY(!Desktop::waitUntilHidden(prompt, 300));
        QVERIFY(program.isRunning());
        QCOMPARE(program.window(QStringLiteral("Almavera")), prompt);

        Desktop::press(prompt, {answer});
        if (answer == QLatin1String("Return"))
            QCOMPARE(saveThroughDialog(program, QStringLiteral("page.bmp")), QString());
        QCOMPARE(program.exitCode(Desktop::Timeout), std::optional<int>(status));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 answer == QLatin1String("n") ? QStringList() : QStringList{QStringLiteral("page.bmp")});
    }

    // The landscape window's close hides it and shows the portrait page again; the
    // program runs on.
    void landscapeCloseBringsPortraitBack()
    {
        RunningAlmavera program(m_dir->path());
        const WId portrait = program.pageWindow();
        QVERIFY2(portrait, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        const WId landscape = program.switchLayout(portrait);
        QVERIFY2(landscape, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        Desktop::requestClose(landscape);
        QVERIFY(Desktop::waitUntilHidden(landscape));
        QCOMPARE(program.pageWindow(), portrait);
        QCOMPARE(Desktop::geometry(portrait).width(), 492);
        QVERIFY(program.isRunning());
        Desktop::requestClose(portrait);
        QCOMPARE(program.exitCode(Desktop::Timeout), std::optional<int>(0));
    }

private:
    // File > Esci, or the window's close request, then the key pressed on the save
    // prompt that must come. Empty when done; otherwise what went wrong.
    static QString endAnswering(const RunningAlmavera &program, WId page, bool closeRequest, const QString &key)
    {
        if (closeRequest)
            Desktop::requestClose(page);
        else if (!program.choose(page, QStringLiteral("f"), QStringLiteral("e")))
            return QStringLiteral("the File menu does not open");
        const WId prompt = program.window(QStringLiteral("Almavera"));
        if (!prompt)
            return program.missing(QStringLiteral("Almavera"));
        Desktop::press(prompt, {key});
        return QString();
    }

    // Opzioni > Colore Sfondo base, confirmed with the colour the dialog opens with.
    // Empty when done; otherwise what went wrong.
    static QString changeBaseColour(const RunningAlmavera &program, WId page)
    {
        const QString title = QStringLiteral("Select Color");
        if (!program.choose(page, QStringLiteral("o"), QStringLiteral("s")))
            return QStringLiteral("the Opzioni menu does not open");
        const WId dialog = program.window(title);
        if (!dialog)
            return program.missing(title);
        Desktop::press(dialog, {QStringLiteral("Return")});
        return Desktop::waitUntilHidden(dialog) ? QString() : QStringLiteral("the colour dialog stays open");
    }

    // The save dialog: a name in the test folder typed in full, or cancelled when empty.
    // Empty when done; otherwise what went wrong.
    QString saveThroughDialog(const RunningAlmavera &program, const QString &name) const
    {
        const QString title = QStringLiteral("Save As");
        const WId dialog = program.window(title);
        if (!dialog)
            return program.missing(title);
        if (name.isEmpty())
            Desktop::press(dialog, {QStringLiteral("Escape")});
        else
            Desktop::enterText(dialog, m_dir->filePath(name));
        return Desktop::waitUntilHidden(dialog) ? QString() : QStringLiteral("the save dialog stays open");
    }

    // A new folder for each test, the program's working folder.
    std::optional<QTemporaryDir> m_dir;
};

ALMAVERA_TEST_MAIN(TestExitStatus)
#include "tst_exitstatus.moc"

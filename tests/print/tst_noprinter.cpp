#include "TestMain.h"

#include "FailureMessage.h"
#include "ScriptedPrinterDialogs.h"

#include "print/CurrentPrinter.h"
#include "print/PrintCommands.h"

#include <QProcess>
#include <QTemporaryDir>

// Runs against a CUPS server of its own that has no printer at all. libcups reads
// CUPS_SERVER at its first use, so the server is set up before anything asks Qt about
// printers.
class TestNoPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void commandsFailBeforeAnyDialog_data();
    void commandsFailBeforeAnyDialog();

private:
    static bool runScript(const char *name, const QStringList &arguments);

    QTemporaryDir m_server{QStringLiteral("/tmp/almavera-cups-XXXXXX")};
    bool m_started = false;
};

bool TestNoPrinter::runScript(const char *name, const QStringList &arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("/bin/sh"),
                 QStringList{QStringLiteral(ALMAVERA_SOURCE_DIR "/scripts/cups/")
                             + QString::fromLatin1(name)}
                     + arguments);
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit
        && script.exitCode() == 0;
}

void TestNoPrinter::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("No private CUPS servers here: CUPS_SERVER is not set");
    QVERIFY(m_server.isValid());
    QVERIFY(runScript("start.sh", {m_server.path(), QStringLiteral("--no-printer")}));
    m_started = true;
    qputenv("CUPS_SERVER", QFile::encodeName(m_server.filePath(QStringLiteral("cups.sock"))));
}

void TestNoPrinter::cleanupTestCase()
{
    if (m_started)
        QVERIFY(runScript("stop.sh", {m_server.path()}));
}

void TestNoPrinter::commandsFailBeforeAnyDialog_data()
{
    QTest::addColumn<bool>("printerSetup");
    QTest::newRow("Stampa1Click") << false;
    QTest::newRow("Impostastampante1Click") << true;
}

void TestNoPrinter::commandsFailBeforeAnyDialog()
{
    QFETCH(bool, printerSetup);
    CurrentPrinter currentPrinter;
    ScriptedPrinterDialogs dialogs;
    int captures = 0;
    PrintCommands commands(
        currentPrinter, dialogs,
        [&] {
            ++captures;
            return QImage(10, 10, QImage::Format_RGB32);
        },
        PrintScale::poPrintToFit, 96);
    const auto command = [&] {
        if (printerSetup)
            commands.Impostastampante1Click();
        else
            commands.Stampa1Click();
    };

    // Asked again, the command looks for the default printer again.
    for (int attempt = 0; attempt < 2; ++attempt)
        QCOMPARE(failureMessageOf(command),
                 QStringLiteral("There is no default printer currently selected"));
    QVERIFY(dialogs.openings().isEmpty());
    QCOMPARE(captures, 0);
    QVERIFY(!currentPrinter.isJobOpen());
}

ALMAVERA_TEST_MAIN(TestNoPrinter)
#include "tst_noprinter.moc"

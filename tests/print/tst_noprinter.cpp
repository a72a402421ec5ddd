#include "TestMain.h"

#include "FailureMessage.h"
#include "PrivateCupsServer.h"
#include "ScriptedPrinterDialogs.h"

#include "print/CurrentPrinter.h"
#include "TestPagePicture.h"
#include "print/PrintCommands.h"

// Runs against a CUPS server of its own that has no printer at all. libcups reads
// CUPS_SERVER at its first use, so the server is set up before anything asks Qt about
// printers.
class TestNoPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commandsFailBeforeAnyDialog_data();
    void commandsFailBeforeAnyDialog();

private:
    PrivateCupsServer m_server;
};

void TestNoPrinter::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("No private CUPS servers here: CUPS_SERVER is not set");
    QVERIFY(m_server.start({QStringLiteral("--no-printer")}));
    m_server.makeCurrent();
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
            return TestPagePicture::printable(QImage(10, 10, QImage::Format_RGB32));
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

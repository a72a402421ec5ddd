// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"
#include "MessageBoxText.h"
#include "RunningAlmavera.h"
#include "TestMain.h"

#include "PrivateCupsServer.h"
#include "QueueFault.h"
#include "SpooledJob.h"

#include <QFile>
#include <QTemporaryDir>

// File > Stampa on the real program against a CUPS server of this test's own, whose
// queue goes out of order while the print dialog is open: the program shows why the
// page was not printed and goes on.
class TestRefusedPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the test functions too, so without a private server nothing
        // is printed at all.
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QSKIP("No private CUPS servers here: CUPS_SERVER is not set");
        QVERIFY(m_server.start());
        // The program started below inherits it.
        m_server.makeCurrent();
    }

    // Qt Test runs this before each test function and each data row, so a fault applied in one row
    // does not carry over into the next.
    void init() { QVERIFY(m_server.restoreQueue()); }

    void printCommandShowsRefusal_data()
    {
        QTest::addColumn<QueueFault>("fault");
        for (const QueueFault &fault : QueueFault::all())
            QTest::newRow(fault.name) << fault;
    }

    void printCommandShowsRefusal()
    {
        QFETCH(QueueFault, fault);
        // Declared before the program so that it is destroyed after it: locals go in reverse
        // order, and the folder must outlast the program object that was given its path.
        QTemporaryDir folder;
        RunningAlmavera program(folder.path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        // Taken before printing, so that a job left by an earlier row is not mistaken for this
        // one's.
        const int earlierJob = SpooledJob::newest().id();

        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("m")));
        // The dialog's title depends on the language it is shown in, so the Italian one is tried
        // when the English one is not found.
        WId dialog = program.window(QStringLiteral("Print"));
        if (!dialog)
            dialog = program.window(QStringLiteral("Stampa"));
        QVERIFY2(dialog, qPrintable(program.windowsShown()));
        // The fault must come after the dialog is open: a spooler already in trouble could be
        // reported before the dialog, which is the other test's case.
        QVERIFY(fault.apply(m_server));
        Desktop::press(dialog, {QStringLiteral("Return")});
        // A spooler that does not answer holds the dialog for a few seconds.
        QVERIFY(Desktop::waitUntilHidden(dialog, 30000));

        const QString errorTitle = QStringLiteral("almavera");
        // An empty failure marks a row whose print must succeed: no error box, a job with a new id
        // and a PDF from the spooler. The row ends there, as there is no box to close.
        if (fault.failure.isEmpty()) {
            QVERIFY2(!program.window(errorTitle, 2000), "an error box came after a normal print");
            const SpooledJob printed = SpooledJob::newest();
            QVERIFY(printed.id() != earlierJob);
            const QString pdf = printed.waitForPdf(60000);
            QVERIFY2(!pdf.isEmpty(), "the spooler wrote no PDF for the job");
            QFile::remove(pdf);
            return;
        }
        const WId error = program.window(errorTitle, 30000);
        QVERIFY2(error, qPrintable(program.missing(errorTitle)));
        // The mismatch is empty when icon, text and button all agree; comparing it as a string
        // puts the difference in the test's output. The fault's text carries no final full stop,
        // so it is added here.
        QCOMPARE(MessageBoxText::mismatch(error, QMessageBox::Critical, fault.failure + u'.',
                                          QMessageBox::Ok),
                 QString());
        Desktop::press(error, {QStringLiteral("Return")});
        QVERIFY(Desktop::waitUntilHidden(error));
        // Checked once the box is gone, so that the program is seen to outlive the error and not
        // merely to show it.
        QVERIFY(program.isRunning());
    }

    // Once a printer is chosen, File > Stampa asks the spooler before the dialog opens:
    // a paused one would hold the dialog's opening for long.
    void pausedSpoolerIsReportedBeforeTheDialog()
    {
        QTemporaryDir folder;
        RunningAlmavera program(folder.path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("m")));
        WId dialog = program.window(QStringLiteral("Print"));
        if (!dialog)
            dialog = program.window(QStringLiteral("Stampa"));
        QVERIFY2(dialog, qPrintable(program.windowsShown()));
        Desktop::press(dialog, {QStringLiteral("Return")});
        QVERIFY(Desktop::waitUntilHidden(dialog));
        // This print has to succeed, since it is what leaves a printer chosen for the second
        // command.
        QVERIFY2(!program.window(QStringLiteral("almavera"), 2000), "the first print failed");

        QVERIFY(m_server.pause());
        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("m")));
        const WId error = program.window(QStringLiteral("almavera"), 30000);
        QVERIFY2(error, qPrintable(program.windowsShown()));
        // No waiting is needed here: the error box is already up, and a dialog opened before it
        // would be found under one of the two titles.
        QVERIFY2(!program.window(QStringLiteral("Print"), 0)
                     && !program.window(QStringLiteral("Stampa"), 0),
                 "the print dialog opened");
        QCOMPARE(MessageBoxText::mismatch(error, QMessageBox::Critical,
                                          QStringLiteral("La stampante \"PDF\" non ha accettato "
                                                         "la stampa: il servizio di stampa non "
                                                         "risponde."),
                                          QMessageBox::Ok),
                 QString());
        Desktop::press(error, {QStringLiteral("Return")});
        QVERIFY(Desktop::waitUntilHidden(error));
        QVERIFY(program.isRunning());
    }

private:
    // One server serves the whole run; the rows share it and rely on init() to put its queue back.
    PrivateCupsServer m_server;
};

ALMAVERA_TEST_MAIN(TestRefusedPrint)
#include "tst_refusedprint.moc"

#include "TestMain.h"

#include "FailureMessage.h"
#include "PrivateCupsServer.h"
#include "SpooledJob.h"

#include "print/CurrentPrinter.h"
#include "print/PrintJob.h"

#include <QFile>
#include <QImage>

// Print jobs that the spooler refuses or cannot print, against a CUPS server of this
// test's own whose queue "PDF" each case puts out of order in its own way.
class TestRefusedJobs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void refusedJobFailsNamingThePrinter_data();
    void refusedJobFailsNamingThePrinter();

private:
    PrivateCupsServer m_server;
};

void TestRefusedJobs::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("No private CUPS servers here: CUPS_SERVER is not set");
    QVERIFY(m_server.start());
    m_server.makeCurrent();
}

// Every case starts from a running server with a default queue that accepts and prints,
// and with no job left waiting from the case before.
void TestRefusedJobs::init()
{
    if (!m_server.isRunning())
        QVERIFY(m_server.start());
    QVERIFY(PrivateCupsServer::run(QStringLiteral("cancel"), {QStringLiteral("-a")}));
    const QString queue = QStringLiteral("PDF");
    QVERIFY(PrivateCupsServer::run(QStringLiteral("lpadmin"),
                                   {QStringLiteral("-p"), queue, QStringLiteral("-v"),
                                    QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                    QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                                    QStringLiteral("-E")}));
    QVERIFY(PrivateCupsServer::run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}));
}

void TestRefusedJobs::refusedJobFailsNamingThePrinter_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("failure");

    const QString refused = QStringLiteral("La stampante \"PDF\" non ha accettato la stampa: ");
    QTest::newRow("queue in order") << QString() << QStringList() << QString();
    QTest::newRow("queue refuses jobs (cupsreject)")
        << QStringLiteral("cupsreject") << QStringList{QStringLiteral("PDF")}
        << refused + QStringLiteral("non accetta nuove stampe");
    QTest::newRow("printer stopped (cupsdisable)")
        << QStringLiteral("cupsdisable") << QStringList{QStringLiteral("PDF")}
        << QStringLiteral("La stampante \"PDF\" è ferma: la stampa resta in coda finché non viene "
                          "riattivata");
    QTest::newRow("queue deleted (lpadmin -x)")
        << QStringLiteral("lpadmin") << QStringList{QStringLiteral("-x"), QStringLiteral("PDF")}
        << refused + QStringLiteral("non è più installata");
    QTest::newRow("spooler stopped") << QStringLiteral("stop") << QStringList()
                                     << refused + QStringLiteral("il servizio di stampa non risponde");
}

void TestRefusedJobs::refusedJobFailsNamingThePrinter()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, failure);

    // The printer is chosen while the queue is still in order, as when the user
    // confirmed the print dialog.
    CurrentPrinter currentPrinter;
    currentPrinter.printer();
    const int earlierJob = SpooledJob::newest().id();
    if (program == QStringLiteral("stop"))
        QVERIFY(m_server.stop());
    else if (!program.isEmpty())
        QVERIFY(PrivateCupsServer::run(program, arguments));

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    int captures = 0;
    PrintJob job(
        currentPrinter,
        [&] {
            ++captures;
            return picture;
        },
        PrintScale::poPrintToFit, 96);
    QCOMPARE(failureMessageOf([&] { job.run(); }), failure);
    QCOMPARE(captures, 1);
    QVERIFY(!currentPrinter.isJobOpen());
    QVERIFY2(picture.isDetached(), "the job still holds the page picture");

    if (failure.isEmpty()) {
        const SpooledJob printed = SpooledJob::newest();
        QVERIFY(printed.id() != earlierJob);
        const QString pdf = printed.waitForPdf(60000);
        QVERIFY2(!pdf.isEmpty(), "the spooler wrote no PDF for the job");
        QFile::remove(pdf);
    }
}

ALMAVERA_TEST_MAIN(TestRefusedJobs)
#include "tst_refusedjobs.moc"

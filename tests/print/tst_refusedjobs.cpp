#include "TestMain.h"

#include "FailureMessage.h"
#include "PrivateCupsServer.h"
#include "QueueFault.h"
#include "SpooledJob.h"
#include "TestPagePicture.h"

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

void TestRefusedJobs::init()
{
    QVERIFY(m_server.restoreQueue());
}

void TestRefusedJobs::refusedJobFailsNamingThePrinter_data()
{
    QTest::addColumn<QueueFault>("fault");
    for (const QueueFault &fault : QueueFault::all())
        QTest::newRow(fault.name) << fault;
}

void TestRefusedJobs::refusedJobFailsNamingThePrinter()
{
    QFETCH(QueueFault, fault);

    // The printer is chosen while the queue is still in order, as when the user
    // confirmed the print dialog.
    CurrentPrinter currentPrinter;
    currentPrinter.printer();
    const int earlierJob = SpooledJob::newest().id();
    QVERIFY(fault.apply(m_server));

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    int captures = 0;
    PrintJob job(
        currentPrinter,
        [&] {
            ++captures;
            return TestPagePicture::printable(picture);
        },
        PrintScale::poPrintToFit, 96);
    QCOMPARE(failureMessageOf([&] { job.run(); }), fault.failure);
    QCOMPARE(captures, 1);
    QVERIFY(!currentPrinter.isJobOpen());
    QVERIFY2(picture.isDetached(), "the job still holds the page picture");

    if (fault.kind == QueueFault::Kind::Stopped) {
        const SpooledJob waiting = SpooledJob::newest();
        QVERIFY(waiting.id() != earlierJob);
        QVERIFY2(waiting.isPending(), "the job does not wait in the stopped queue");
    }
    if (fault.failure.isEmpty()) {
        const SpooledJob printed = SpooledJob::newest();
        QVERIFY(printed.id() != earlierJob);
        const QString pdf = printed.waitForPdf(60000);
        QVERIFY2(!pdf.isEmpty(), "the spooler wrote no PDF for the job");
        QFile::remove(pdf);
    }
}

ALMAVERA_TEST_MAIN(TestRefusedJobs)
#include "tst_refusedjobs.moc"

/*
 * Checks how print commands from different page windows share one current printer. Each test
 * builds a CurrentPrinter and one or two windows around it, queues dialog answers, runs commands,
 * then examines the recorded openings, the number of page captures and the PDF files written.
 * Answers send the output to files in a temporary folder, so confirmed jobs leave something to
 * count pages in. Most tests run in both orders of the two dialogs.
 */
#include "TestMain.h"

#include "FailureMessage.h"
#include "PrintedPage.h"
#include "ScriptedPrinterDialogs.h"

#include "print/CurrentPrinter.h"
#include "TestPagePicture.h"
#include "print/PrintCommands.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Kind = ScriptedPrinterDialogs::Kind;

// What a page window brings to printing: its dialogs, its page picture and its scaling.
struct PageWindowPrinting
{
    // The commands keep using this object's dialogs and its address, so the object must stay where
    // it was built. The page is captured through the lambda, which makes captures a count of the
    // jobs that got as far as asking for a page.
    PageWindowPrinting(CurrentPrinter &currentPrinter, PrintScale scale)
        : commands(currentPrinter, dialogs,
                   [this] {
                       ++captures;
                       // Runs while the page is being captured, giving a test a way into a job
                       // under way.
                       if (duringJob)
                           duringJob();
                       QImage picture(40, 30, QImage::Format_RGB32);
                       picture.fill(Qt::darkBlue);
                       return TestPagePicture::printable(picture);
                   },
                   scale, 96)
    {
    }

    void run(Kind kind)
    {
        if (kind == Kind::Print)
            commands.Stampa1Click();
        else
            commands.Impostastampante1Click();
    }

    // Declared ahead of commands, whose constructor is given the dialogs.
    ScriptedPrinterDialogs dialogs;
    int captures = 0;
    std::function<void()> duringJob;
    PrintCommands commands;
};

// The settings are made even when confirm is false, so a cancelled dialog still hands back an
// altered printer, and the caller has to discard the changes.
ScriptedPrinterDialogs::Answer chooseFile(const QString &file, int copies, bool confirm)
{
    return [=](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setCopyCount(copies);
        printer.setCollateCopies(true);
        return confirm;
    };
}

bool keepAndConfirm(QPrinter &)
{
    return true;
}

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void firstDialogShowsSystemDefault_data();
    void firstDialogShowsSystemDefault();
    void choiceServesTheOtherWindow_data();
    void choiceServesTheOtherWindow();
    void cancelledDialogKeepsCurrentPrinter_data();
    void cancelledDialogKeepsCurrentPrinter();
    void dialogDuringJob_data();
    void dialogDuringJob();

private:
    static void addKindRows();
    QString file(const char *name) const { return m_work.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_work;
};

void TestPrintCommands::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("No private CUPS server: CUPS_SERVER is not set");
    // The tests compare against the system's default printer, so an empty name would make them
    // meaningless.
    QVERIFY(!QPrinterInfo::defaultPrinterName().isEmpty());
}

void TestPrintCommands::addKindRows()
{
    QTest::addColumn<Kind>("first");
    QTest::addColumn<Kind>("second");
    QTest::newRow("print, then printer setup") << Kind::Print << Kind::PrinterSetup;
    QTest::newRow("printer setup, then print") << Kind::PrinterSetup << Kind::Print;
}

void TestPrintCommands::firstDialogShowsSystemDefault_data()
{
    addKindRows();
}

void TestPrintCommands::firstDialogShowsSystemDefault()
{
    QFETCH(Kind, first);
    QFETCH(Kind, second);
    CurrentPrinter currentPrinter;
    PageWindowPrinting window(currentPrinter, PrintScale::poPrintToFit);

    // No answers are queued, so both dialogs are cancelled: each is recorded, but no page may be
    // captured.
    window.run(first);
    window.run(second);

    QCOMPARE(window.dialogs.openings().size(), 2);
    for (const auto &opening : window.dialogs.openings()) {
        QCOMPARE(opening.printerName, QPrinterInfo::defaultPrinterName());
        QVERIFY(opening.outputFileName.isEmpty());
    }
    QCOMPARE(window.dialogs.openings()[0].kind, first);
    QCOMPARE(window.dialogs.openings()[1].kind, second);
    QCOMPARE(window.captures, 0);
}

void TestPrintCommands::choiceServesTheOtherWindow_data()
{
    addKindRows();
}

void TestPrintCommands::choiceServesTheOtherWindow()
{
    QFETCH(Kind, first);
    QFETCH(Kind, second);
    CurrentPrinter currentPrinter;
    PageWindowPrinting portrait(currentPrinter, PrintScale::poPrintToFit);
    PageWindowPrinting landscape(currentPrinter, PrintScale::poProportional);
    // The row's name goes into the file name, so the two rows write to different files.
    const QString chosen = file(QTest::currentDataTag()) + QStringLiteral(".pdf");

    portrait.dialogs.answer(chooseFile(chosen, 3, true));
    portrait.run(first);
    QCOMPARE(portrait.captures, 1);
    // Three copies were chosen, yet the file is expected to hold one page.
    QCOMPARE(PrintedPage(chosen).pageCount(), 1);
    // Removed so that the page count at the end can only come from the second window's job.
    QVERIFY(QFile::remove(chosen));

    // This answer changes nothing, so whatever the dialog shows and the job uses must come from
    // the first window's choice.
    landscape.dialogs.answer(keepAndConfirm);
    landscape.run(second);
    const auto &shown = landscape.dialogs.openings().at(0);
    QCOMPARE(shown.outputFileName, chosen);
    QCOMPARE(shown.copyCount, 3);
    QVERIFY(shown.collateCopies);
    QCOMPARE(landscape.captures, 1);
    QCOMPARE(PrintedPage(chosen).pageCount(), 1);
}

void TestPrintCommands::cancelledDialogKeepsCurrentPrinter_data()
{
    addKindRows();
}

void TestPrintCommands::cancelledDialogKeepsCurrentPrinter()
{
    QFETCH(Kind, first);
    QFETCH(Kind, second);
    CurrentPrinter currentPrinter;
    PageWindowPrinting portrait(currentPrinter, PrintScale::poPrintToFit);
    PageWindowPrinting landscape(currentPrinter, PrintScale::poProportional);
    const QString kept = file("kept.pdf");
    const QString dropped = file("dropped.pdf");

    portrait.dialogs.answer(chooseFile(kept, 2, true));
    portrait.run(first);
    // Changes file and copies, then cancels; neither dropped.pdf nor the 5 copies may reach the
    // shared printer.
    landscape.dialogs.answer(chooseFile(dropped, 5, false));
    landscape.run(second);
    // The only answer is used up, so this dialog is cancelled. It serves to record what the
    // current printer is now, as opening 1, and captures stays at 1.
    portrait.run(first);

    QCOMPARE(landscape.captures, 0);
    QVERIFY(!QFile::exists(dropped));
    const auto &shownAfterCancel = portrait.dialogs.openings().at(1);
    QCOMPARE(shownAfterCancel.outputFileName, kept);
    QCOMPARE(shownAfterCancel.copyCount, 2);
    QCOMPARE(portrait.captures, 1);
}

void TestPrintCommands::dialogDuringJob_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("failure");
    // Only a confirmed dialog is expected to fail; cancelling during a job ends quietly.
    QTest::newRow("confirmed") << true << QStringLiteral("Printing in progress");
    QTest::newRow("cancelled") << false << QString();
}

// The job lets pending input run; a print command of the other window that comes in
// then must neither start a second job nor change the current printer.
void TestPrintCommands::dialogDuringJob()
{
    QFETCH(bool, confirm);
    QFETCH(QString, failure);
    CurrentPrinter currentPrinter;
    PageWindowPrinting portrait(currentPrinter, PrintScale::poPrintToFit);
    PageWindowPrinting landscape(currentPrinter, PrintScale::poProportional);
    const QString printing = file("printing.pdf");
    const QString other = file("other.pdf");

    // Matches neither expected message, so the comparison fails if the timer never fires.
    QString failureDuringJob = QStringLiteral("not run");
    bool jobOpenMeanwhile = false;
    portrait.duringJob = [&] {
        // Queued instead of called directly, so the second command comes in through the event
        // loop, as a user's click would, once the job processes events.
        QTimer::singleShot(0, [&] {
            jobOpenMeanwhile = currentPrinter.isJobOpen();
            failureDuringJob = failureMessageOf([&] { landscape.commands.Stampa1Click(); });
        });
    };
    portrait.dialogs.answer(chooseFile(printing, 1, true));
    landscape.dialogs.answer(chooseFile(other, 1, confirm));
    portrait.commands.Stampa1Click();

    QVERIFY(jobOpenMeanwhile);
    QCOMPARE(failureDuringJob, failure);
    // The second window never got to its page, whether its dialog was confirmed or cancelled.
    QCOMPARE(landscape.captures, 0);
    QVERIFY(!QFile::exists(other));
    QVERIFY(!currentPrinter.isJobOpen());
    QCOMPARE(PrintedPage(printing).pageCount(), 1);

    // The hook is cleared before the command runs again. That dialog has no answer left and is
    // cancelled, but its opening shows that the printer still points at printing.pdf and not at
    // other.pdf.
    portrait.duringJob = nullptr;
    portrait.commands.Stampa1Click();
    QCOMPARE(portrait.dialogs.openings().at(1).outputFileName, printing);
}

ALMAVERA_TEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "print/DialogPlacement.h"
#include "print/QtPrinterDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace {

// Qt's names for the controls of its print dialog.
QWidget *control(QWidget *dialog, const char *name)
{
    // The search covers all descendants and gives null when no widget has the name, so callers
    // check the result before using it.
    return dialog->findChild<QWidget *>(QString::fromLatin1(name));
}

// Every choice that would print less than the whole page: page ranges, the selection,
// the page set. "" when each is there and disabled, else the first that is not.
QString enabledOtherPageChoice(QWidget *dialog)
{
    for (const char *name : {"printRange", "pagesRadioButton", "printSelection", "pageSetCombo"}) {
        const QWidget *choice = control(dialog, name);
        // A hidden control counts as a failure too: the choices should be visible but greyed out.
        // isHidden() asks whether the control itself was hidden, whatever the state of its
        // parents.
        if (!choice || choice->isEnabled() || choice->isHidden())
            return QString::fromLatin1(name);
    }
    return {};
}

// Answers the modal print dialog that is about to open: ticks or clears its Collate
// box when asked to, notes whether it was ticked, and confirms.
void answerCollate(bool &shownTicked, std::optional<bool> tick)
{
    // Must be called before the dialog is run: running it blocks, and the timer fires in the
    // dialog's own event loop. shownTicked is kept by reference and has to live until then, while
    // tick is copied.
    QTimer::singleShot(0, [&shownTicked, tick] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        auto *collate = dialog ? dialog->findChild<QCheckBox *>(QStringLiteral("collate")) : nullptr;
        if (!collate)
            return;
        // Read before the box is changed, so the caller learns how the dialog opened and not what
        // was answered.
        shownTicked = collate->isChecked();
        if (tick)
            collate->setChecked(*tick);
        dialog->accept();
    });
}

} // namespace

// The real dialogs, opened and answered from a timer while they run.
class TestQtPrinterDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogsOpenAsRequired_data();
    // This test and the next set a timer, run the dialog, and let the timer note what is shown and
    // then answer it. The checks come after the dialog has closed, because a failed check inside
    // the callback would return without answering and leave the dialog open.
    void dialogsOpenAsRequired();
    void printerSetupShowsAndTakesTheSetup_data();
    void printerSetupShowsAndTakesTheSetup();
    void collateIsOffAtFirstAndKeptPerWindow();
};

// The options are compared for equality later, so an additional option on the dialog fails as well
// as a missing one.
void TestQtPrinterDialogs::dialogsOpenAsRequired_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QAbstractPrintDialog::PrintDialogOptions>("options");

    const QAbstractPrintDialog::PrintDialogOptions print(QAbstractPrintDialog::PrintCollateCopies
                                                         | QAbstractPrintDialog::PrintShowPageSize);
    // The printer set-up is a dialog of its own: printerSetupShowsAndTakesTheSetup.
    QTest::newRow("print, cancelled") << false << print;
    QTest::newRow("print, confirmed") << true << print;
}

void TestQtPrinterDialogs::dialogsOpenAsRequired()
{
    QFETCH(bool, confirm);
    QFETCH(QAbstractPrintDialog::PrintDialogOptions, options);
    // The cancelled row is not skipped, since it does not confirm a printer.
    if (confirm && QPrinterInfo::defaultPrinter().isNull())
        QSKIP("Confirming needs a printer: no CUPS server with a default printer");

    QWidget mainWindow;
    QWidget otherWindow;
    // Two separate windows are passed, so the position check below can tell that the dialog is
    // placed by the main window's screen. Neither window is shown.
    QtPrinterDialogs dialogs(&otherWindow, &mainWindow);
    QPrinter printer(QPrinter::HighResolution);

    // What the running dialog shows, taken before it is answered.
    struct
    {
        // The starting values differ from the expected ones, so a value that was not filled in
        // cannot pass by chance.
        bool seen = false;
        Qt::WindowModality modality = Qt::NonModal;
        QAbstractPrintDialog::PrintDialogOptions options;
        QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::Selection;
        QRect frame;
        bool propertiesOffered = false;
        QString enabledChoice = QStringLiteral("not looked at");
        QString enabledAfterPrinterChange = QStringLiteral("not looked at");
    } shown;
    // Set before the dialog runs, because runPrintDialog returns only once the dialog is answered.
    // The references to local variables stay valid for the same reason.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QWidget *properties = control(dialog, "properties");
        // The values follow the order of the struct's members, so the two must be changed
        // together. The last member is not listed and gets its starting text again.
        shown = {true,
                 dialog->windowModality(),
                 dialog->options(),
                 dialog->printRange(),
                 dialog->frameGeometry(),
                 properties && !properties->isHidden() && properties->isEnabled(),
                 enabledOtherPageChoice(dialog)};
        // Choosing another printer makes Qt enable the page set again.
        if (QWidget *pageSet = control(dialog, "pageSetCombo"))
            pageSet->setEnabled(true);
        // Looked at straight away, with no return to the event loop, so the page set must be
        // disabled again in direct response to being enabled. A delayed correction would fail
        // here.
        shown.enabledAfterPrinterChange = enabledOtherPageChoice(dialog);
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
    const bool confirmed = dialogs.runPrintDialog(printer);
    // Comes first because the values below mean nothing if the timer found no print dialog.
    QVERIFY(shown.seen);
    QCOMPARE(shown.modality, Qt::ApplicationModal);
    QCOMPARE(shown.options, options);
    QCOMPARE(shown.range, QAbstractPrintDialog::AllPages);
    QVERIFY(shown.propertiesOffered);
    QCOMPARE(shown.enabledChoice, QString());
    QCOMPARE(shown.enabledAfterPrinterChange, QString());
    // The position is worked out from the size including the window frame, and the frame's corner
    // is compared, not that of the contents.
    QCOMPARE(shown.frame.topLeft(),
             DialogPlacement::topLeft(mainWindow.screen()->geometry(), shown.frame.size()));
    QCOMPARE(confirmed, confirm);
}

// All four combinations of answering and changing. Cancelling after changes is the one that shows
// whether the dialog writes to the printer too early.
void TestQtPrinterDialogs::printerSetupShowsAndTakesTheSetup_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("change");
    QTest::newRow("cancelled") << false << false;
    QTest::newRow("cancelled after changes") << false << true;
    QTest::newRow("confirmed") << true << false;
    QTest::newRow("confirmed with landscape Letter") << true << true;
}

// The printer set-up shows the current printer with its paper size, paper source and
// orientation; confirmed, the choice is the printer's, cancelled, nothing changes.
void TestQtPrinterDialogs::printerSetupShowsAndTakesTheSetup()
{
    QFETCH(bool, confirm);
    QFETCH(bool, change);
    const QPrinterInfo device = QPrinterInfo::defaultPrinter();
    if (device.isNull())
        QSKIP("The set-up shows a printer: no CUPS server with a default printer");
    const QList<QPageSize> sizes = device.supportedPageSizes();
    // The callback below looks for Letter among the sizes the dialog lists, so the rows that
    // change the set-up need a printer that supports it.
    if (change && std::none_of(sizes.cbegin(), sizes.cend(), [](const QPageSize &size) { return size.id() == QPageSize::Letter; }))
        QSKIP("The default printer has no Letter paper");

    QWidget mainWindow;
    QWidget otherWindow;
    QtPrinterDialogs dialogs(&otherWindow, &mainWindow);
    QPrinter printer(device, QPrinter::HighResolution);
    // Start from A4 portrait, so that both the paper and the orientation differ from the Letter
    // landscape chosen later.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);

    struct
    {
        bool seen = false;
        QString caption;
        Qt::WindowModality modality = Qt::NonModal;
        QRect frame;
        QString printerShown;
        QPageSize::PageSizeId sizeShown = QPageSize::Custom;
        bool portraitShown = false;
        int sources = 0;
        bool propertiesOffered = false;
    } shown;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        // This set-up is recognised by its object name, as there is no dialog class of Qt's to
        // cast to, unlike the print dialog.
        if (!dialog || dialog->objectName() != QStringLiteral("PrinterSetupDialog1"))
            return;
        auto *sizes = dialog->findChild<QComboBox *>(QStringLiteral("pageSizes"));
        auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
        const QWidget *properties = control(dialog, "properties");
        // Taken before anything is changed, in the order of the struct's members.
        shown = {true,
                 dialog->windowTitle(),
                 dialog->windowModality(),
                 dialog->frameGeometry(),
                 dialog->findChild<QComboBox *>(QStringLiteral("printers"))->currentText(),
                 sizes->currentData().value<QPageSize>().id(),
                 dialog->findChild<QRadioButton *>(QStringLiteral("portrait"))->isChecked(),
                 dialog->findChild<QComboBox *>(QStringLiteral("paperSources"))->count(),
                 properties && properties->isVisible() && properties->isEnabled()};
        if (change) {
            // Letter is found by its page size id, because its position and its text depend on the
            // printer.
            int letter = 0;
            while (letter < sizes->count() && sizes->itemData(letter).value<QPageSize>().id() != QPageSize::Letter)
                ++letter;
            sizes->setCurrentIndex(letter);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so it is emitted by hand to act like one.
            Q_EMIT sizes->activated(letter);
            landscape->setChecked(true);
        }
        // activeModalWidget gives a plain QWidget, while accept and reject belong to QDialog.
        if (confirm)
            qobject_cast<QDialog *>(dialog)->accept();
        else
            qobject_cast<QDialog *>(dialog)->reject();
    });
    const bool confirmed = dialogs.runPrinterSetupDialog(printer);
    QVERIFY(shown.seen);
    QCOMPARE(shown.caption, QStringLiteral("Print Setup"));
    QCOMPARE(shown.modality, Qt::ApplicationModal);
    QCOMPARE(shown.frame.topLeft(),
             DialogPlacement::topLeft(mainWindow.screen()->geometry(), shown.frame.size()));
    QCOMPARE(shown.printerShown, device.printerName());
    QCOMPARE(shown.sizeShown, QPageSize::A4);
    QVERIFY(shown.portraitShown);
    // The number of paper sources depends on the printer, so the test asks for at least one.
    QVERIFY(shown.sources >= 1);
    QVERIFY(shown.propertiesOffered);
    QCOMPARE(confirmed, confirm);

    // The printer may change only when something was changed and then confirmed; the other three
    // rows must leave it at A4 portrait.
    const bool changed = confirm && change;
    QCOMPARE(printer.printerName(), device.printerName());
    QCOMPARE(printer.pageLayout().pageSize().id(), changed ? QPageSize::Letter : QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), changed ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Each window's print dialog has a collate choice of its own, off at first and kept
// from one confirmed opening to the next; it reaches the printer the dialog confirms.
void TestQtPrinterDialogs::collateIsOffAtFirstAndKeptPerWindow()
{
    if (QPrinterInfo::defaultPrinter().isNull())
        QSKIP("Confirming needs a printer: no CUPS server with a default printer");
    QWidget mainWindow;
    QWidget otherWindow;
    // The first argument tells the two apart; both share the main window as the second. The
    // collate choice must stay with its own object, although both work on the same printer.
    QtPrinterDialogs portrait(&mainWindow, &mainWindow);
    QtPrinterDialogs landscape(&otherWindow, &mainWindow);
    // The current printer as the other window's last confirmed dialog left it.
    QPrinter printer(QPrinter::HighResolution);
    // Collating is on in the printer, so a box that opens unticked shows that the dialog does not
    // take its state from there.
    printer.setCollateCopies(true);

    // Starts as true so that the check for an unticked box passes only if the callback has run and
    // written false.
    bool ticked = true;
    answerCollate(ticked, true);
    QVERIFY(portrait.runPrintDialog(printer));
    QVERIFY(!ticked);
    QVERIFY(printer.collateCopies());

    // With no tick given the box is left as it opens, so this run shows that the choice confirmed
    // before was kept.
    answerCollate(ticked, std::nullopt);
    QVERIFY(portrait.runPrintDialog(printer));
    QVERIFY(ticked);

    // ticked is still true from the run before, so again the callback has to write the false that
    // is expected.
    answerCollate(ticked, std::nullopt);
    QVERIFY(landscape.runPrintDialog(printer));
    QVERIFY(!ticked);
    // The printer had collating on from the first window. Confirming with an unticked box must
    // turn it off, not just leave the printer as it was.
    QVERIFY(!printer.collateCopies());
}

ALMAVERA_TEST_MAIN(TestQtPrinterDialogs)
#include "tst_qtprinterdialogs.moc"

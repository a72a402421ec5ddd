#include "TestMain.h"

#include "print/DialogPlacement.h"
#include "print/QtPrinterDialogs.h"

#include <QCheckBox>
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
    return dialog->findChild<QWidget *>(QString::fromLatin1(name));
}

// Every choice that would print less than the whole page: page ranges, the selection,
// the page set. "" when each is there and disabled, else the first that is not.
QString enabledOtherPageChoice(QWidget *dialog)
{
    for (const char *name : {"printRange", "pagesRadioButton", "printSelection", "pageSetCombo"}) {
        const QWidget *choice = control(dialog, name);
        if (!choice || choice->isEnabled() || choice->isHidden())
            return QString::fromLatin1(name);
    }
    return {};
}

// Answers the modal print dialog that is about to open: ticks or clears its Collate
// box when asked to, notes whether it was ticked, and confirms.
void answerCollate(bool &shownTicked, std::optional<bool> tick)
{
    QTimer::singleShot(0, [&shownTicked, tick] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        auto *collate = dialog ? dialog->findChild<QCheckBox *>(QStringLiteral("collate")) : nullptr;
        if (!collate)
            return;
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
    void dialogsOpenAsRequired();
    void collateIsOffAtFirstAndKeptPerWindow();
};

void TestQtPrinterDialogs::dialogsOpenAsRequired_data()
{
    QTest::addColumn<bool>("printerSetup");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QAbstractPrintDialog::PrintDialogOptions>("options");

    const QAbstractPrintDialog::PrintDialogOptions print(QAbstractPrintDialog::PrintCollateCopies
                                                         | QAbstractPrintDialog::PrintShowPageSize);
    const QAbstractPrintDialog::PrintDialogOptions setup(QAbstractPrintDialog::PrintShowPageSize);
    QTest::newRow("print, cancelled") << false << false << print;
    QTest::newRow("print, confirmed") << false << true << print;
    QTest::newRow("printer setup, cancelled") << true << false << setup;
    QTest::newRow("printer setup, confirmed") << true << true << setup;
}

void TestQtPrinterDialogs::dialogsOpenAsRequired()
{
    QFETCH(bool, printerSetup);
    QFETCH(bool, confirm);
    QFETCH(QAbstractPrintDialog::PrintDialogOptions, options);
    if (confirm && QPrinterInfo::defaultPrinter().isNull())
        QSKIP("Confirming needs a printer: no CUPS server with a default printer");

    QWidget mainWindow;
    QWidget otherWindow;
    QtPrinterDialogs dialogs(&otherWindow, &mainWindow);
    QPrinter printer(QPrinter::HighResolution);

    // What the running dialog shows, taken before it is answered.
    struct
    {
        bool seen = false;
        Qt::WindowModality modality = Qt::NonModal;
        QAbstractPrintDialog::PrintDialogOptions options;
        QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::Selection;
        QRect frame;
        bool propertiesOffered = false;
        QString enabledChoice = QStringLiteral("not looked at");
        QString enabledAfterPrinterChange = QStringLiteral("not looked at");
    } shown;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QWidget *properties = control(dialog, "properties");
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
        shown.enabledAfterPrinterChange = enabledOtherPageChoice(dialog);
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
    const bool confirmed = printerSetup ? dialogs.runPrinterSetupDialog(printer)
                                        : dialogs.runPrintDialog(printer);
    QVERIFY(shown.seen);
    QCOMPARE(shown.modality, Qt::ApplicationModal);
    QCOMPARE(shown.options, options);
    QCOMPARE(shown.range, QAbstractPrintDialog::AllPages);
    QVERIFY(shown.propertiesOffered);
    QCOMPARE(shown.enabledChoice, QString());
    QCOMPARE(shown.enabledAfterPrinterChange, QString());
    QCOMPARE(shown.frame.topLeft(),
             DialogPlacement::topLeft(mainWindow.screen()->geometry(), shown.frame.size()));
    QCOMPARE(confirmed, confirm);
}

// Each window's print dialog has a collate choice of its own, off at first and kept
// from one confirmed opening to the next; it reaches the printer the dialog confirms.
void TestQtPrinterDialogs::collateIsOffAtFirstAndKeptPerWindow()
{
    if (QPrinterInfo::defaultPrinter().isNull())
        QSKIP("Confirming needs a printer: no CUPS server with a default printer");
    QWidget mainWindow;
    QWidget otherWindow;
    QtPrinterDialogs portrait(&mainWindow, &mainWindow);
    QtPrinterDialogs landscape(&otherWindow, &mainWindow);
    // The current printer as the other window's last confirmed dialog left it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setCollateCopies(true);

    bool ticked = true;
    answerCollate(ticked, true);
    QVERIFY(portrait.runPrintDialog(printer));
    QVERIFY(!ticked);
    QVERIFY(printer.collateCopies());

    answerCollate(ticked, std::nullopt);
    QVERIFY(portrait.runPrintDialog(printer));
    QVERIFY(ticked);

    answerCollate(ticked, std::nullopt);
    QVERIFY(landscape.runPrintDialog(printer));
    QVERIFY(!ticked);
    QVERIFY(!printer.collateCopies());
}

ALMAVERA_TEST_MAIN(TestQtPrinterDialogs)
#include "tst_qtprinterdialogs.moc"

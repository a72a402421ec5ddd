#include "TestMain.h"

#include "print/DialogPlacement.h"
#include "print/QtPrinterDialogs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QWidget>

// The real dialogs, opened and answered from a timer while they run.
class TestQtPrinterDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogsOpenAsRequired_data();
    void dialogsOpenAsRequired();
};

void TestQtPrinterDialogs::dialogsOpenAsRequired_data()
{
    QTest::addColumn<bool>("printerSetup");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QAbstractPrintDialog::PrintDialogOptions>("options");

    const QAbstractPrintDialog::PrintDialogOptions print(QAbstractPrintDialog::PrintCollateCopies);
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
    } shown;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = {true, dialog->windowModality(), dialog->options(), dialog->printRange(),
                 dialog->frameGeometry()};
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
    QCOMPARE(shown.frame.topLeft(),
             DialogPlacement::topLeft(mainWindow.screen()->geometry(), shown.frame.size()));
    QCOMPARE(confirmed, confirm);
}

ALMAVERA_TEST_MAIN(TestQtPrinterDialogs)
#include "tst_qtprinterdialogs.moc"

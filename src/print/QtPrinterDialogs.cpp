#include "QtPrinterDialogs.h"

#include "print/DialogPlacement.h"

#include <QPrintDialog>
#include <QWidget>

QtPrinterDialogs::QtPrinterDialogs(QWidget *owner, const QWidget *mainWindow)
    : m_owner(owner), m_mainWindow(mainWindow)
{
}

bool QtPrinterDialogs::runPrintDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer, m_owner);
    // All pages only, copies with collation, never to a file.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return run(dialog);
}

bool QtPrinterDialogs::runPrinterSetupDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer, m_owner);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return run(dialog);
}

bool QtPrinterDialogs::run(QPrintDialog &dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    new DialogPlacement(&dialog, m_mainWindow); // owned by the dialog
    return dialog.exec() == QDialog::Accepted;
}

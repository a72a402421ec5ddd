// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrinterDialogs.h"

#include "print/AllPagesOnly.h"
#include "print/DialogPlacement.h"
#include "print/PrinterSetupDialog.h"
#include "print/SpoolerBoundPrintDialog.h"

#include <QPrinter>
#include <QWidget>

QtPrinterDialogs::QtPrinterDialogs(QWidget *owner, const QWidget *mainWindow)
    : m_owner(owner), m_mainWindow(mainWindow)
{
}

bool QtPrinterDialogs::runPrintDialog(QPrinter &printer)
{
    // The dialog shows its own collate choice, not the one the current printer got
    // from the other window's dialog.
    printer.setCollateCopies(m_collateCopies);
    SpoolerBoundPrintDialog dialog(&printer, m_owner);
    // Copies with collation, the printer's properties, never to a file. Qt offers the
    // Properties button only with the page size.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies
                      | QAbstractPrintDialog::PrintShowPageSize);
    if (!run(dialog))
        return false;
    m_collateCopies = printer.collateCopies();
    return true;
}

bool QtPrinterDialogs::runPrinterSetupDialog(QPrinter &printer)
{
    PrinterSetupDialog dialog(printer, m_owner);
    return runModal(dialog);
}

bool QtPrinterDialogs::run(QPrintDialog &dialog)
{
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    new AllPagesOnly(&dialog); // owned by the dialog
    return runModal(dialog);
}

bool QtPrinterDialogs::runModal(QDialog &dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    new DialogPlacement(&dialog, m_mainWindow); // owned by the dialog
    return dialog.exec() == QDialog::Accepted;
}

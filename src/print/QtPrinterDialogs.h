// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrinterDialogs.h"

class QDialog;
class QPrintDialog;
class QWidget;

// The printer dialogs: Qt's print dialog, and the program's printer set-up, built from
// what Qt and the spooler offer. Both are modal for the whole program and open on the
// main window's monitor.
class QtPrinterDialogs : public PrinterDialogs
{
public:
    // owner: the page window the dialogs belong to; mainWindow: the portrait page
    // window, whose monitor the dialogs open on, also while it is hidden.
    QtPrinterDialogs(QWidget *owner, const QWidget *mainWindow);

    bool runPrintDialog(QPrinter &printer) override;
    bool runPrinterSetupDialog(QPrinter &printer) override;

private:
    bool run(QPrintDialog &dialog);
    bool runModal(QDialog &dialog);

    QWidget *m_owner;
    const QWidget *m_mainWindow;
    // The print dialog's own collate choice, kept between its openings.
    bool m_collateCopies = false;
};

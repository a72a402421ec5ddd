#pragma once

#include "print/PrinterDialogs.h"

class QPrintDialog;
class QWidget;

// The printer dialogs as Qt's print dialog. Both are modal for the whole program and
// open on the main window's monitor. The printer-setup dialog is Qt's print dialog
// too: on this platform it is the one that offers the choice of printer, and its
// printer properties hold paper size, paper source and orientation.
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

    QWidget *m_owner;
    const QWidget *m_mainWindow;
    // The print dialog's own collate choice, kept between its openings.
    bool m_collateCopies = false;
};

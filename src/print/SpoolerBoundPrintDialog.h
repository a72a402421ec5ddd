// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPrintDialog>

// Qt's print dialog whose confirmation asks the spooler about the chosen printer under
// SpoolerTimeout's bound. The dialog may have stayed open long enough for the spooler
// to close the idle connection, and the one libcups opens instead has no bound.
class SpoolerBoundPrintDialog : public QPrintDialog
{
    Q_OBJECT

public:
    SpoolerBoundPrintDialog(QPrinter *printer, QWidget *parent);

    void accept() override;
};

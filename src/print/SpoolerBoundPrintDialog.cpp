// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpoolerBoundPrintDialog.h"

#include "print/SpoolerTimeout.h"

SpoolerBoundPrintDialog::SpoolerBoundPrintDialog(QPrinter *printer, QWidget *parent)
    : QPrintDialog(printer, parent)
{
}

void SpoolerBoundPrintDialog::accept()
{
    // Has to come before the base class's accept(), whose own requests then run on a connection
    // already bounded.
    SpoolerTimeout::boundDefaultConnection();
    QPrintDialog::accept();
}

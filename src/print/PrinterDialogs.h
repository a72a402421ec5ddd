// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinter;

// The two printer dialogs of a page window. Each shows the given printer and its
// settings and, when confirmed, leaves the user's choice in it; true means confirmed.
// The program answers them with the real dialogs, tests from a script.
class PrinterDialogs
{
public:
    virtual ~PrinterDialogs() = default;

    // PrintDialog1: the printer with its properties, copies and collation; all pages.
    virtual bool runPrintDialog(QPrinter &printer) = 0;
    // PrinterSetupDialog1: the printer with its properties, paper size and source,
    // orientation.
    virtual bool runPrinterSetupDialog(QPrinter &printer) = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedPrinterDialogs.h"

#include <QPrinter>

bool ScriptedPrinterDialogs::runPrintDialog(QPrinter &printer)
{
    return open(Kind::Print, printer);
}

bool ScriptedPrinterDialogs::runPrinterSetupDialog(QPrinter &printer)
{
    return open(Kind::PrinterSetup, printer);
}

bool ScriptedPrinterDialogs::open(Kind kind, QPrinter &printer)
{
    // Recorded before the answer runs, so the entry holds the printer as the dialog was given it,
    // and openings that end up cancelled are listed too.
    m_openings.append({kind, printer.printerName(), printer.outputFileName(), printer.copyCount(),
                       printer.collateCopies()});
    if (m_answers.isEmpty())
        return false;
    return m_answers.takeFirst()(printer);
}

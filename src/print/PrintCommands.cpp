#include "PrintCommands.h"

#include "print/CurrentPrinter.h"
#include "print/PrintJob.h"
#include "print/PrinterDialogs.h"
#include "print/SpoolerAnswer.h"
#include "print/SpoolerTimeout.h"

PrintCommands::PrintCommands(CurrentPrinter &currentPrinter, PrinterDialogs &dialogs,
                             std::function<PrintablePage()> pageToPrint, PrintScale scale, int pixelsPerInch)
    : m_currentPrinter(currentPrinter),
      m_dialogs(dialogs),
      m_pageToPrint(std::move(pageToPrint)),
      m_scale(scale),
      m_pixelsPerInch(pixelsPerInch)
{
}

void PrintCommands::Stampa1Click()
{
    chooseAndPrint(&PrinterDialogs::runPrintDialog);
}

void PrintCommands::Impostastampante1Click()
{
    chooseAndPrint(&PrinterDialogs::runPrinterSetupDialog);
}

void PrintCommands::chooseAndPrint(bool (PrinterDialogs::*runDialog)(QPrinter &))
{
    // The printer and its dialog ask the spooler about the printers as they open; a
    // spooler that does not answer is reported at once instead of after them.
    SpoolerTimeout::boundDefaultConnection();
    if (m_currentPrinter.isChosen())
        SpoolerAnswer::requireAnswering(m_currentPrinter.printer());
    std::unique_ptr<QPrinter> choice = m_currentPrinter.copyForDialog();
    if (!(m_dialogs.*runDialog)(*choice))
        return;
    // The dialog has written the copies count and collation into the printer itself,
    // so the page is sent once and the copies are the printer's work.
    m_currentPrinter.adopt(std::move(choice));
    PrintJob(m_currentPrinter, m_pageToPrint, m_scale, m_pixelsPerInch).run();
}

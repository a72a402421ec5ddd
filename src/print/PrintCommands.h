#pragma once

#include "print/PrintScale.h"
#include "print/PrintablePage.h"

#include <functional>

class CurrentPrinter;
class PrinterDialogs;
class QPrinter;

// The print commands of one page window. Each opens one of the window's printer
// dialogs on a copy of the current printer; a confirmed dialog makes its choice the
// current printer and the page is printed at once, a cancelled one changes nothing.
// Failures are passed on to the top-level error display.
class PrintCommands
{
public:
    PrintCommands(CurrentPrinter &currentPrinter, PrinterDialogs &dialogs,
                  std::function<PrintablePage()> pageToPrint, PrintScale scale, int pixelsPerInch);

    // File > "Sta&mpa".
    void Stampa1Click();
    // File > "Im&posta stampante": a confirmed setup always prints too.
    void Impostastampante1Click();

private:
    void chooseAndPrint(bool (PrinterDialogs::*runDialog)(QPrinter &));

    CurrentPrinter &m_currentPrinter;
    PrinterDialogs &m_dialogs;
    std::function<PrintablePage()> m_pageToPrint;
    PrintScale m_scale;
    int m_pixelsPerInch;
};

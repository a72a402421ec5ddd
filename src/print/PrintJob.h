#pragma once

#include "print/PrintScale.h"
#include "print/PrintablePage.h"

#include <functional>
#include <optional>

class CurrentPrinter;
class QPainter;
class QPrinter;

// One print job of a page window: a single page holding the window's client area,
// drawn anew at the printer's resolution into the rectangle its print scaling gives,
// at the top-left corner of the printable area of the current printer. The page is
// drawn as a PDF, the frame's JPEG put in with its own data; the finished file goes to
// the spooler, or to the file a printer to file names.
class PrintJob
{
public:
    // pageToPrint gives the window's client area as it stands; it is called once the
    // job has started.
    PrintJob(CurrentPrinter &currentPrinter, std::function<PrintablePage()> pageToPrint, PrintScale scale,
             int pixelsPerInch);

    // Fails with "Printing in progress" while another job is open and with "Printer
    // selected is not valid" when the printer cannot be opened for drawing. A failure
    // after the job has started ends the job with what had been drawn and is passed on.
    // A job that the spooler refuses, or holds in a stopped queue, fails once it has
    // ended, with a message naming the printer.
    void run();

private:
    std::optional<PdfJpegPicture> drawPage(QPainter &painter, const QPrinter &printer);

    CurrentPrinter &m_currentPrinter;
    std::function<PrintablePage()> m_pageToPrint;
    PrintScale m_scale;
    int m_pixelsPerInch;
};

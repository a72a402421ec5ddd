// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrintScale.h"

#include <QImage>
#include <functional>

class CurrentPrinter;
class QPainter;
class QPrinter;

// One print job of a page window: a single page holding the window's page picture,
// stretched to the size its print scaling gives, at the top-left corner of the
// printable area of the current printer.
class PrintJob
{
public:
    // capturePagePicture renders the window's client area anew; it is called once the
    // job has started.
    PrintJob(CurrentPrinter &currentPrinter, std::function<QImage()> capturePagePicture,
             PrintScale scale, int pixelsPerInch);

    // Fails with "Printing in progress" while another job is open and with "Printer
    // selected is not valid" when the printer cannot be opened for drawing. A failure
    // after the job has started ends the job with what had been drawn and is passed on.
    // A job that the spooler refuses, or holds in a stopped queue, fails once it has
    // ended, with a message naming the printer.
    void run();

private:
    void drawPagePicture(QPainter &painter, QPrinter &printer);

    CurrentPrinter &m_currentPrinter;
    std::function<QImage()> m_capturePagePicture;
    PrintScale m_scale;
    int m_pixelsPerInch;
};

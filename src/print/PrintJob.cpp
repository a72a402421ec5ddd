// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintJob.h"

#include "page/Failure.h"
#include "print/CurrentPrinter.h"
#include "print/PrintedSize.h"
#include "print/SpoolerAnswer.h"
#include "print/SpoolerTimeout.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <exception>

PrintJob::PrintJob(CurrentPrinter &currentPrinter, std::function<QImage()> capturePagePicture,
                   PrintScale scale, int pixelsPerInch)
    : m_currentPrinter(currentPrinter),
      m_capturePagePicture(std::move(capturePagePicture)),
      m_scale(scale),
      m_pixelsPerInch(pixelsPerInch)
{
}

void PrintJob::run()
{
    m_currentPrinter.requireNoJobOpen();
    // Qt's print engine sends the job on the default connection when the painter ends.
    SpoolerTimeout::boundDefaultConnection();
    QPrinter &printer = m_currentPrinter.printer();
    printer.setDocName(QString());
    QPainter painter;
    if (!painter.begin(&printer))
        throw Failure(QStringLiteral("Printer selected is not valid"));
    m_currentPrinter.setJobOpen(true);
    // The job is ended also when drawing fails, with whatever had been drawn.
    std::exception_ptr failure;
    try {
        drawPagePicture(painter, printer);
    } catch (...) {
        failure = std::current_exception();
    }
    painter.end();
    m_currentPrinter.setJobOpen(false);
    if (failure)
        std::rethrow_exception(failure);
    SpoolerAnswer::requirePrinting(printer);
}

void PrintJob::drawPagePicture(QPainter &painter, QPrinter &printer)
{
    QImage pagePicture = m_capturePagePicture();
    if (pagePicture.isNull())
        throw Failure(QStringLiteral("Bitmap image is not valid"));
    const QSize size = printedSize(pagePicture.size(), m_scale,
                                   QSize(printer.width(), printer.height()),
                                   printer.logicalDpiX(), printer.logicalDpiY(), m_pixelsPerInch);
    // What exceeds the printable area is cut off, also on devices that could draw into
    // the margins (PDF output).
    painter.setClipRect(QRect(0, 0, printer.width(), printer.height()));
    // A plain copy without smoothing: the device enlarges the screen-sized picture, and
    // it gets every pixel as it is (Qt would send the picture JPEG-coded otherwise).
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRect(QPoint(0, 0), size), pagePicture, pagePicture.rect());
    pagePicture = QImage();
    // The job stays open while the user's pending input is handled, so a printer
    // dialog confirmed meanwhile fails with "Printing in progress".
    QCoreApplication::processEvents();
}

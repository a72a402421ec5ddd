#include "PrintJob.h"

#include "page/Failure.h"
#include "print/CurrentPrinter.h"
#include "print/PrintedPdf.h"
#include "print/PrintedSize.h"
#include "print/SpoolerAnswer.h"
#include "print/SpoolerSubmission.h"
#include "print/SpoolerTimeout.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <exception>

namespace {

// The spooler's printer drawn as PDF into a file of the program's own: the same page,
// printable area and resolution, so that its device pixels are the printer's.
void drawLike(QPrinter &pdf, const QPrinter &printer, const QString &fileName)
{
    pdf.setOutputFileName(fileName);
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setColorMode(printer.colorMode());
    pdf.setFullPage(false);
    pdf.setDocName(printer.docName());
}

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(file.errorString());
    return file.readAll();
}

void replaceContent(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw Failure(file.errorString());
}

} // namespace

PrintJob::PrintJob(CurrentPrinter &currentPrinter, std::function<PrintablePage()> pageToPrint, PrintScale scale,
                   int pixelsPerInch)
    : m_currentPrinter(currentPrinter),
      m_pageToPrint(std::move(pageToPrint)),
      m_scale(scale),
      m_pixelsPerInch(pixelsPerInch)
{
}

void PrintJob::run()
{
    m_currentPrinter.requireNoJobOpen();
    // Choosing the system's default printer asks the spooler too.
    SpoolerTimeout::boundDefaultConnection();
    QPrinter &printer = m_currentPrinter.printer();
    printer.setDocName(QString());
    // A printer to file draws its PDF itself; the spooler's gets one drawn for it.
    const bool toSpooler = printer.outputFormat() == QPrinter::NativeFormat;
    QTemporaryFile spoolFile;
    if (toSpooler) {
        if (!spoolFile.open())
            throw Failure(QStringLiteral("Printer selected is not valid"));
        drawLike(m_currentPrinter.pdfDrawing(), printer, spoolFile.fileName());
    }
    QPrinter &device = toSpooler ? m_currentPrinter.pdfDrawing() : printer;
    QPainter painter;
    if (!painter.begin(&device))
        throw Failure(QStringLiteral("Printer selected is not valid"));
    m_currentPrinter.setJobOpen(true);
    // The job is ended also when drawing fails, with whatever had been drawn.
    std::exception_ptr failure;
    std::optional<PdfJpegPicture> photo;
    try {
        photo = drawPage(painter, printer);
    } catch (...) {
        failure = std::current_exception();
    }
    painter.end();
    try {
        if (photo)
            replaceContent(device.outputFileName(), PrintedPdf::withPhoto(contentOf(device.outputFileName()), *photo));
        if (toSpooler)
            SpoolerSubmission::send(printer, spoolFile.fileName());
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    m_currentPrinter.setJobOpen(false);
    if (failure)
        std::rethrow_exception(failure);
    if (toSpooler)
        SpoolerAnswer::requirePrinting(printer);
}

std::optional<PdfJpegPicture> PrintJob::drawPage(QPainter &painter, const QPrinter &printer)
{
    PrintablePage page = m_pageToPrint();
    if (page.size.isEmpty())
        throw Failure(QStringLiteral("Bitmap image is not valid"));
    const QSize size = printedSize(page.size, m_scale, QSize(printer.width(), printer.height()),
                                   printer.logicalDpiX(), printer.logicalDpiY(), m_pixelsPerInch);
    // What exceeds the printable area is cut off, also on devices that could draw into
    // the margins (PDF output).
    painter.setClipRect(QRect(0, 0, printer.width(), printer.height()));
    // Qt's PDF writer would code a picture's pixels as JPEG otherwise.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.scale(size.width() / qreal(page.size.width()), size.height() / qreal(page.size.height()));
    page.draw(painter);
    // The job stays open while the user's pending input is handled, so a printer
    // dialog confirmed meanwhile fails with "Printing in progress".
    QCoreApplication::processEvents();
    return std::move(page.photo);
}

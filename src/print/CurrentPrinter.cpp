/*
 * Makes the shared printer and a separate PDF printer on demand, and passes settings between
 * printers by copying them one by one. A dialog works on the copy from copyForDialog(), which
 * adopt() then installs unless a job is open. New, copied and adopted printers all leave full-page
 * mode, so drawing code meets the same origin whichever way the printer came.
 */
#include "CurrentPrinter.h"

#include "CupsOptions.h"
#include "page/Failure.h"

#include <QPrinterInfo>

namespace {

// Device (0, 0) is then the top-left corner of the printable area.
void drawOnPrintableAreaOnly(QPrinter &printer)
{
    printer.setFullPage(false);
}

void copySettings(const QPrinter &source, QPrinter &target)
{
    // Choosing the device resets the page layout to the device's, so it comes first.
    if (source.outputFormat() == QPrinter::PdfFormat) {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(source.outputFileName());
    } else {
        target.setPrinterName(source.printerName());
    }
    target.setPageLayout(source.pageLayout());
    target.setCopyCount(source.copyCount());
    target.setCollateCopies(source.collateCopies());
    target.setColorMode(source.colorMode());
    target.setDuplex(source.duplex());
    target.setPaperSource(source.paperSource());
    target.setPageOrder(source.pageOrder());
    // The device options chosen in the printer properties: paper source and the others.
    CupsOptions::set(target, CupsOptions::of(source));
    drawOnPrintableAreaOnly(target);
}

} // namespace

CurrentPrinter::CurrentPrinter() = default;
CurrentPrinter::~CurrentPrinter() = default;

QPrinter &CurrentPrinter::printer()
{
    if (!m_printer) {
        // Nothing is stored before the failure below, so a later call asks again and can succeed
        // once a default printer exists.
        const QPrinterInfo systemDefault = QPrinterInfo::defaultPrinter();
        if (systemDefault.isNull())
            throw Failure(QStringLiteral("There is no default printer currently selected"));
        m_printer = std::make_unique<QPrinter>(systemDefault, QPrinter::HighResolution);
        drawOnPrintableAreaOnly(*m_printer);
        pdfDrawing();
    }
    return *m_printer;
}

QPrinter &CurrentPrinter::pdfDrawing()
{
    if (!m_pdfDrawing) {
        m_pdfDrawing = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_pdfDrawing->setOutputFormat(QPrinter::PdfFormat);
    }
    return *m_pdfDrawing;
}

std::unique_ptr<QPrinter> CurrentPrinter::copyForDialog()
{
    // Going through printer() means that the first dialog also picks the default printer, and
    // fails when there is none.
    const QPrinter &current = printer();
    auto copy = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copySettings(current, *copy);
    return copy;
}

void CurrentPrinter::adopt(std::unique_ptr<QPrinter> chosen)
{
    // Checked before anything changes. The move below destroys the previous printer, so references
    // taken earlier from printer() become invalid.
    requireNoJobOpen();
    drawOnPrintableAreaOnly(*chosen);
    m_printer = std::move(chosen);
}

void CurrentPrinter::requireNoJobOpen() const
{
    if (m_jobOpen)
        throw Failure(QStringLiteral("Printing in progress"));
}

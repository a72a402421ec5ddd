/*
 * Hands a PDF file to libcups as one print job. send() collects the job options as byte arrays
 * that own their text, lays libcups's array of bare pointers over them, bounds the wait on the
 * default connection and then submits the file over it.
 */
#include "SpoolerSubmission.h"

#include "print/CupsOptions.h"
#include "print/SpoolerTimeout.h"

#include <QPrinter>
#include <QStringView>
#include <cups/cups.h>
#include <utility>
#include <vector>

namespace SpoolerSubmission {

namespace {

// Returns owned bytes and not cups_option_t, which holds only pointers and would outlive the text
// made here.
std::vector<std::pair<QByteArray, QByteArray>> jobOptions(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    std::vector<std::pair<QByteArray, QByteArray>> options{{"media", layout.pageSize().key().toLocal8Bit()}};
    const int copies = printer.copyCount();
    if (copies > 1)
        options.emplace_back("copies", QByteArray::number(copies));
    if (copies > 1 && printer.collateCopies())
        options.emplace_back("Collate", "True");
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        // Automatic duplex turns on the long edge for a portrait page and on the short edge for a
        // landscape one.
        options.emplace_back("sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                                  : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    const QStringList driverOptions = CupsOptions::of(printer);
    // The list is flat, name then value; the test on i + 1 leaves out a last name that has no
    // value.
    for (qsizetype i = 0; i + 1 < driverOptions.size(); i += 2)
        options.emplace_back(driverOptions[i].toLocal8Bit(), driverOptions[i + 1].toLocal8Bit());
    return options;
}

} // namespace

void send(const QPrinter &printer, const QString &pdfFile)
{
    std::vector<std::pair<QByteArray, QByteArray>> options = jobOptions(printer);
    std::vector<cups_option_t> cupsOptions;
    // Taken by reference, as data() must point into the arrays held by options; these have to stay
    // unchanged until cupsPrintFile returns.
    for (auto &[name, value] : options)
        cupsOptions.push_back({name.data(), value.data()});
    // An instance ("PDF/draft") prints on its queue ("PDF").
    const QString name = printer.printerName();
    // "PDF/draft" has its slash at 3, which leaves "PDF"; without a slash indexOf gives -1, and
    // left() then returns the whole name.
    const QByteArray queue = QStringView(name).left(name.indexOf(u'/')).toLocal8Bit();
    SpoolerTimeout::boundDefaultConnection();
    cupsPrintFile(queue.constData(), pdfFile.toLocal8Bit().constData(), printer.docName().toLocal8Bit().constData(),
                  int(cupsOptions.size()), cupsOptions.empty() ? nullptr : cupsOptions.data());
}

} // namespace SpoolerSubmission

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpoolerAnswer.h"

#include "page/Failure.h"
#include "print/SpoolerTimeout.h"

#include <QPrinter>
#include <QStringView>
#include <cups/cups.h>
#include <memory>

namespace {

// Asks CUPS for a queue's state over IPP and turns a bad answer into a Failure worded for the
// user. One check runs before a dialog opens, the other after a job was sent; both return at once
// for a printer that does not use the native format. The check after a job depends on the thread's
// last CUPS status, so no other request may come between sending and that check.
struct IppDeleter
{
    void operator()(ipp_t *message) const { ippDelete(message); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

struct PrinterState
{
    // The defaults describe a working queue, so an attribute absent from the answer does not count
    // against the printer.
    ipp_status_t status = IPP_STATUS_OK; // of the query itself
    bool stopped = false;
    bool acceptingJobs = true;
};

// Asks the spooler for the queue's state; a lost spooler or a deleted queue shows in
// the status of the query.
PrinterState queryPrinterState(const QByteArray &queue)
{
    char uri[HTTP_MAX_URI];
    // Assembled by libcups so that special characters in the queue name are encoded in the URI.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest() frees the request itself; only the response needs an owner here.
    const IppMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));

    PrinterState state;
    state.status = cupsLastError();
    // Statuses up to this one are the successful ones; anything above means that the attributes
    // cannot be relied on.
    if (!response || state.status > IPP_STATUS_OK_EVENTS_COMPLETE)
        return state;
    if (ipp_attribute_t *printerState =
            ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        state.stopped = ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *accepting =
            ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.acceptingJobs = ippGetBoolean(accepting, 0);
    return state;
}

// Why the spooler refused the job, as the user is told it.
QString refusalReason(ipp_status_t jobStatus, const QString &jobStatusText,
                      const PrinterState &printer)
{
    // The query's own failure is looked at first, since it explains more than the job's status;
    // the spooler's text is the last resort.
    if (printer.status == IPP_STATUS_ERROR_NOT_FOUND)
        return QStringLiteral("non è più installata");
    if (printer.status > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QStringLiteral("il servizio di stampa non risponde");
    if (jobStatus == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || !printer.acceptingJobs)
        return QStringLiteral("non accetta nuove stampe");
    return jobStatusText;
}

Failure refusal(const QString &printerName, const QString &reason)
{
    // Both values go into one arg() call, so a "%2" inside a printer name is not taken for a
    // placeholder.
    return Failure(QStringLiteral("La stampante \"%1\" non ha accettato la stampa: %2")
                       .arg(printerName, reason));
}

// An instance ("PDF/draft") prints on its queue ("PDF").
QByteArray queueOf(const QString &printerName)
{
    // Without a slash indexOf() gives -1, and left() then returns the whole name.
    return QStringView(printerName).left(printerName.indexOf(u'/')).toUtf8();
}

} // namespace

void SpoolerAnswer::requireAnswering(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    SpoolerTimeout::boundDefaultConnection();
    const PrinterState state = queryPrinterState(queueOf(printer.printerName()));
    // A deleted queue passes, because the spooler did answer and the user can still pick another
    // printer in the dialog.
    if (state.status > IPP_STATUS_OK_EVENTS_COMPLETE && state.status != IPP_STATUS_ERROR_NOT_FOUND)
        throw refusal(printer.printerName(), refusalReason(IPP_STATUS_OK, QString(), state));
}

void SpoolerAnswer::requirePrinting(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    // Read before any other request overwrites it.
    const ipp_status_t jobStatus = cupsLastError();
    // Taken together with the status, before the state query replaces both.
    const QString jobStatusText = QString::fromUtf8(cupsLastErrorString());

    const QString name = printer.printerName();
    SpoolerTimeout::boundDefaultConnection();
    const PrinterState state = queryPrinterState(queueOf(name));
    if (jobStatus > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw refusal(name, refusalReason(jobStatus, jobStatusText, state));
    // Reached only for an accepted job; if the state query failed, stopped is still false and
    // nothing is reported.
    if (state.stopped)
        throw Failure(QStringLiteral("La stampante \"%1\" è ferma: la stampa resta in coda "
                                     "finché non viene riattivata")
                          .arg(name));
}

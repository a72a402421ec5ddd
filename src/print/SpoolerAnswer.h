#pragma once

class QPrinter;

// What the print spooler answered to the job that has just been sent (SpoolerSubmission).
// libcups keeps the answer as the thread's last IPP status; a queue that is stopped accepts the
// job without complaint, so the printer's own state is asked as well.
class SpoolerAnswer
{
public:
    // Fails, naming the printer, when the spooler refused the job (the queue does not
    // accept jobs, the printer is no longer installed, the spooler does not answer) or
    // holds it in a stopped queue. A job printed to a PDF file never meets the spooler.
    static void requirePrinting(const QPrinter &printer);
    // Before a printer dialog opens on a printer already chosen: fails as above when
    // the spooler does not answer, which would otherwise hold the dialog for long.
    static void requireAnswering(const QPrinter &printer);
};

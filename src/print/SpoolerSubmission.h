#pragma once

#include <QString>

class QPrinter;

// Hands a finished PDF file to the spooler as one job on the printer's queue, as Qt's
// CUPS print engine hands over the PDF it writes: with its empty title and the job
// options that engine gives a job (paper, copies and collation, sides, landscape paper,
// and the printer's driver options such as the paper source). The spooler's answer is
// left, as there, in libcups's last status, for SpoolerAnswer to read.
namespace SpoolerSubmission {

void send(const QPrinter &printer, const QString &pdfFile);

} // namespace SpoolerSubmission

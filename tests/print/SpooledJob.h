#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A job on the private CUPS server that CUPS_SERVER names (scripts/cups/start.sh). Each
// such server numbers its jobs from a start of its own, so the number tells this
// server's job apart from those of any other server printing into the same folder.
class SpooledJob
{
public:
    // The server's newest job; its id is 0 when the server has none.
    static SpooledJob newest();

    int id() const { return m_id; }
    // Whether the job waits in its queue, as it does in a stopped one (when newest() looked).
    bool isPending() const { return m_pending; }

    // The PDF that cups-pdf made of this job, once poppler can read it; empty after the
    // timeout. cups-pdf writes into the PDF folder of the printing user's home and
    // names the file after the job's title and number.
    QString waitForPdf(int timeoutMs) const;
    // The document as the program sent it, kept in the server's spool folder.
    QString document() const;
    // The job's attributes of these names that the server holds, as libcups writes
    // their values.
    QMap<QString, QString> attributes(const QStringList &names) const;

private:
    SpooledJob(int id, bool pending) : m_id(id), m_pending(pending) {}

    int m_id;
    bool m_pending;
};

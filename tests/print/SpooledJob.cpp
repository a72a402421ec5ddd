/*
 * Finds a print job on the current CUPS server and follows it to its results. newest() fixes the
 * job's number and pending state once; the other methods build on that number to find the PDF in
 * the user's folder, the document in the spool, or the attributes over IPP. The spool path and the
 * requests both depend on CUPS_SERVER, so it has to be set beforehand and stay the same.
 */
#include "SpooledJob.h"

#include "PrintedPage.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <cups/cups.h>

#include <pwd.h>
#include <unistd.h>

namespace {

// Takes the home folder from the user database rather than from HOME.
QString cupsPdfFolder()
{
    const passwd *user = getpwuid(getuid());
    return QDir(QString::fromLocal8Bit(user ? user->pw_dir : "/")).filePath(QStringLiteral("PDF"));
}

} // namespace

SpooledJob SpooledJob::newest()
{
    cups_job_t *jobs = nullptr;
    // Asks for every queue, every user and finished jobs as well.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    bool pending = false;
    for (int i = 0; i < count; ++i) {
        // Compares numbers, so the order of the list does not matter. With no jobs, or a failed
        // request, the number stays 0.
        if (jobs[i].id > newest) {
            newest = jobs[i].id;
            pending = jobs[i].state == IPP_JSTATE_PENDING;
        }
    }
    cupsFreeJobs(count, jobs);
    return SpooledJob(newest, pending);
}

QString SpooledJob::waitForPdf(int timeoutMs) const
{
    // For job 7 the patterns are *-job_7.pdf, job_7.pdf and job_7-*.pdf; none of them matches
    // job_70.pdf or job_17.pdf.
    const QString number = QStringLiteral("job_%1").arg(m_id);
    const QStringList names{QStringLiteral("*-%1.pdf").arg(number), number + QStringLiteral(".pdf"),
                            number + QStringLiteral("-*.pdf")};
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QFileInfoList found = QDir(cupsPdfFolder()).entryInfoList(names, QDir::Files);
        for (const QFileInfo &file : found) {
            // The file can appear before it is completely written, so one without readable pages
            // is tried again in the next round.
            if (PrintedPage::pageCountOf(file.filePath()) > 0)
                return file.filePath();
        }
        QThread::msleep(200);
    }
    return {};
}

QString SpooledJob::document() const
{
    // start.sh keeps the spool beside the socket.
    const QFileInfo socket(qEnvironmentVariable("CUPS_SERVER"));
    // The number is padded to five digits: job 7 gives spool/d00007-001.
    return socket.dir().filePath(QStringLiteral("spool/d%1-001").arg(m_id, 5, 10, QLatin1Char('0')));
}

QMap<QString, QString> SpooledJob::attributes(const QStringList &names) const
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", m_id);
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest() frees the request, so only the response is deleted below.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QMap<QString, QString> found;
    for (const QString &name : names) {
        if (ipp_attribute_t *attribute = response ? ippFindAttribute(response, qPrintable(name), IPP_TAG_ZERO) : nullptr) {
            char value[1024];
            ippAttributeString(attribute, value, sizeof value);
            found.insert(name, QString::fromUtf8(value));
        }
    }
    ippDelete(response);
    return found;
}

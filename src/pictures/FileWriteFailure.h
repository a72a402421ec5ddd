#pragma once

#include "page/Failure.h"

// A file that could not be created or written: the program's own message ("Cannot
// create file %s", "Stream write error") with what the system said, for those, like the
// renderer, that tell their users more.
class FileWriteFailure : public Failure
{
public:
    FileWriteFailure(QString message, QString fileName, QString reason)
        : Failure(std::move(message)), m_fileName(std::move(fileName)), m_reason(std::move(reason))
    {
    }

    const QString &fileName() const { return m_fileName; }
    // The system's words for the cause ("No space left on device"); empty when unknown.
    const QString &reason() const { return m_reason; }

private:
    QString m_fileName;
    QString m_reason;
};

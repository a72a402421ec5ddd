#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// Opens and reads files that must be ordinary ones, such as a picture or a holiday
// list the user names. A named pipe, a device, a socket or a directory, or a symbolic
// link to one, is refused before anything is read from it: opening one never waits
// for a writer, and an endless device is never read.
class RegularFile
{
public:
    // The file at path, opened for reading. Throws Failure "Cannot open file %s" (the
    // path) when it cannot be opened, "Not a regular file" when it is none, and "Out
    // of memory" when it holds more than maxBytes, before anything is read.
    static std::unique_ptr<QFile> open(const QString &path, qint64 maxBytes);

    // The whole contents of that file, no more than the size it had when opened. Throws
    // as open does, and Failure "Stream read error" when reading fails.
    static QByteArray read(const QString &path, qint64 maxBytes);
};

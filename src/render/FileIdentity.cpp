// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

// An empty name gives none without asking stat(), and so does any stat() error, a denied directory
// as much as a missing file.
std::optional<FileIdentity> FileIdentity::of(const QString &fileName)
{
    struct stat status;
    if (fileName.isEmpty() || stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, S_ISREG(status.st_mode), qint64(status.st_size)};
}

#include "RegularFile.h"

#include "page/Failure.h"

#include <QDir>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void cannotOpen(const QString &path)
{
    throw Failure(QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(path)));
}

void checkKindAndSize(const struct stat &status, qint64 maxBytes)
{
    if (!S_ISREG(status.st_mode))
        throw Failure(QStringLiteral("Not a regular file"));
    if (status.st_size > maxBytes)
        throw Failure(QStringLiteral("Out of memory"));
}

} // namespace

std::unique_ptr<QFile> RegularFile::open(const QString &path, qint64 maxBytes)
{
    const QByteArray nativePath = QFile::encodeName(path);
    // Looked at before opening, since opening some devices already acts on them ...
    struct stat status;
    if (::stat(nativePath.constData(), &status) != 0)
        cannotOpen(path);
    checkKindAndSize(status, maxBytes);

    // ... and again once open, in case the name was given to something else between;
    // without waiting, should that be a pipe with no writer.
    const int descriptor = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        cannotOpen(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        cannotOpen(path);
    }
    if (::fstat(descriptor, &status) != 0)
        cannotOpen(path);
    checkKindAndSize(status, maxBytes);
    return file;
}

QByteArray RegularFile::read(const QString &path, qint64 maxBytes)
{
    const std::unique_ptr<QFile> file = open(path, maxBytes);
    // A file that grew since it was looked at is read no further than it was allowed.
    const QByteArray contents = file->read(std::min(file->size(), maxBytes));
    if (file->error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("Stream read error"));
    return contents;
}

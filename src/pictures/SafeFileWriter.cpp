#include "SafeFileWriter.h"

#include "FileWriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the system said of the last call that failed, taken before anything else can
// change errno.
QString systemReason(int error)
{
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void cannotCreate(const QString &fileName, int error = errno)
{
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    throw FileWriteFailure(QStringLiteral("Cannot create file %1").arg(fullPath), fileName, systemReason(error));
}

[[noreturn]] void streamWriteError(const QString &fileName, int error = errno)
{
    throw FileWriteFailure(QStringLiteral("Stream write error"), fileName, systemReason(error));
}

// A file nobody may write to is read-only even for root, whom the system would let
// replace it.
bool readOnly(const QFileInfo &existing)
{
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !existing.isWritable() || !(existing.permissions() & anyWrite);
}

// Whether a replacement would fail or differ from the file for others: its folder
// takes no new file, another name shares the file, or a new file would change owner.
bool mustWriteInPlace(const QFileInfo &existing)
{
    const QByteArray path = QFile::encodeName(existing.canonicalFilePath());
    const QByteArray folder = QFile::encodeName(existing.canonicalPath());
    struct stat status;
    if (stat(path.constData(), &status) != 0)
        return false;
    return access(folder.constData(), W_OK) != 0 || status.st_nlink > 1 || status.st_uid != geteuid();
}

// Writes the whole content at the descriptor's position; false when writing fails.
bool writeAll(int fd, const QByteArray &content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t written = write(fd, content.constData() + done, size_t(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// An existing file that is not a regular one (a pipe, a device, a terminal) takes the
// content as a stream: there is no file to replace beside it, nor room to reserve.
void writeStream(const QString &fileName, const QByteArray &content)
{
    const int fd = open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        cannotCreate(fileName);
    const bool complete = writeAll(fd, content);
    const int writeError = errno;
    if (close(fd) != 0 || !complete)
        streamWriteError(fileName, complete ? errno : writeError);
}

// Whether the name stands, through any symbolic links, for an existing file other than
// a regular file or a folder.
bool isStream(const QString &fileName)
{
    struct stat status;
    return stat(QFile::encodeName(fileName).constData(), &status) == 0 && !S_ISREG(status.st_mode)
        && !S_ISDIR(status.st_mode);
}

// Replaces the file's content in the file itself: the whole size is reserved before
// the first byte of the old content is overwritten.
void writeInPlace(const QString &fileName, const QByteArray &content)
{
    const int fd = open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        cannotCreate(fileName);
    struct stat status;
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        close(fd);
        streamWriteError(fileName, error);
    }
    if (const int error = posix_fallocate(fd, 0, off_t(content.size())); error != 0) {
        // A reservation that ran out of room may have grown the file: it takes back its
        // old size, its content untouched.
        [[maybe_unused]] const int restored = ftruncate(fd, status.st_size);
        close(fd);
        streamWriteError(fileName, error);
    }
    if (!writeAll(fd, content)) {
        const int error = errno;
        close(fd);
        streamWriteError(fileName, error);
    }
    const bool complete = ftruncate(fd, off_t(content.size())) == 0 && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0 || !complete)
        streamWriteError(fileName, complete ? errno : error);
}

// The new file's name while it is written: hidden, and saying whose it is, so that one a
// kill left behind is never taken for the user's and the next save to the same name
// can remove it.
QString temporaryPrefix(const QString &fileName)
{
    const QFileInfo name(fileName);
    return name.dir().filePath(QLatin1Char('.') + name.fileName() + QLatin1String(".almavera-new-"));
}

void removeStaleTemporaries(const QString &fileName)
{
    const QFileInfo prefix(temporaryPrefix(fileName));
    QDir folder = prefix.dir();
    for (const QString &stale : folder.entryList({prefix.fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        folder.remove(stale);
}

// Writes a new file beside the old one that takes its place once complete.
void writeReplacing(const QString &fileName, const QFileInfo &existing, const QByteArray &content)
{
    // A symbolic link stays one: the file it stands for is replaced.
    const QString target = existing.exists() ? existing.canonicalFilePath() : fileName;
    removeStaleTemporaries(target);
    // A new file gets the mode bits that the user's umask leaves of 0666, as any other
    // file the user creates; a replacement exactly the old file's.
    struct stat status;
    const bool replacing = stat(QFile::encodeName(target).constData(), &status) == 0;
    const mode_t mode = replacing ? status.st_mode & 0777 : 0666;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(temporaryPrefix(target)
                                      + QString::number(QRandomGenerator::global()->generate(), 36));
        fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            cannotCreate(fileName);
    }
    if (fd < 0)
        cannotCreate(fileName);
    const auto fail = [&](bool created, int error) {
        close(fd);
        unlink(temporary.constData());
        if (created)
            streamWriteError(fileName, error);
        cannotCreate(fileName, error);
    };
    if (replacing && fchmod(fd, mode) != 0)
        fail(false, errno);
    if (!writeAll(fd, content) || fsync(fd) != 0)
        fail(true, errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.constData());
        streamWriteError(fileName, error);
    }
    if (rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        unlink(temporary.constData());
        cannotCreate(fileName, error);
    }
}

} // namespace

void SafeFileWriter::write(const QString &fileName, const QByteArray &content)
{
    const QFileInfo existing(fileName);
    if (existing.exists() && (existing.isDir() || readOnly(existing)))
        cannotCreate(fileName, existing.isDir() ? EISDIR : EACCES);
    if (isStream(fileName))
        writeStream(fileName, content);
    else if (existing.exists() && mustWriteInPlace(existing))
        writeInPlace(fileName, content);
    else
        writeReplacing(fileName, existing, content);
}

void SafeFileWriter::writeStandardOutput(const QByteArray &content)
{
    if (!writeAll(STDOUT_FILENO, content))
        streamWriteError(QStringLiteral("-"));
}

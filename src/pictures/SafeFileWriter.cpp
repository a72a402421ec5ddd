#include "SafeFileWriter.h"

#include "page/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void cannotCreate(const QString &fileName)
{
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    throw Failure(QStringLiteral("Cannot create file %1").arg(fullPath));
}

[[noreturn]] void streamWriteError()
{
    throw Failure(QStringLiteral("Stream write error"));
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
    if (close(fd) != 0 || !complete)
        streamWriteError();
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
        close(fd);
        streamWriteError();
    }
    if (posix_fallocate(fd, 0, off_t(content.size())) != 0) {
        // A reservation that ran out of room may have grown the file: it takes back its
        // old size, its content untouched.
        [[maybe_unused]] const int restored = ftruncate(fd, status.st_size);
        close(fd);
        streamWriteError();
    }
    if (!writeAll(fd, content)) {
        close(fd);
        streamWriteError();
    }
    const bool complete = ftruncate(fd, off_t(content.size())) == 0 && fsync(fd) == 0;
    if (close(fd) != 0 || !complete)
        streamWriteError();
}

// Writes a new file beside the old one that takes its place once complete.
void writeReplacing(const QString &fileName, const QFileInfo &existing, const QByteArray &content)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        cannotCreate(fileName);
    if (existing.exists()) {
        // The replacement keeps the old file's mode bits exactly; left to itself it
        // would add the bits that only the current user's access allows.
        constexpr QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther;
        file.setPermissions(existing.permissions() & modeBits);
    }
    if (file.write(content) != content.size())
        streamWriteError();
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            streamWriteError();
        cannotCreate(fileName);
    }
}

} // namespace

void SafeFileWriter::write(const QString &fileName, const QByteArray &content)
{
    const QFileInfo existing(fileName);
    if (existing.exists() && (existing.isDir() || readOnly(existing)))
        cannotCreate(fileName);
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
        streamWriteError();
}

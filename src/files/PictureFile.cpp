/*
 * Reads and writes pictures as BMP or JPEG, with the choice's extensionDifferent flag alone
 * picking the path: false means BMP, true JPEG. Both kinds of write go through writeReplacing,
 * which fills a temporary file and swaps it in on commit, so a failure partway leaves an existing
 * target as it was.
 */
#include "PictureFile.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "JpegReader.h"
#include "JpegWriter.h"
#include "page/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>

#include <functional>

namespace {

[[noreturn]] void cannotCreate(const QString &fileName)
{
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    throw Failure(QStringLiteral("Cannot create file %1").arg(fullPath));
}

// A file nobody may write to is read-only even for root, whom the system would let
// replace it.
bool readOnly(const QFileInfo &existing)
{
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // isWritable can be true for root even on a file of mode 0444; the mask test still refuses it,
    // as none of the three write bits is set.
    return !existing.isWritable() || !(existing.permissions() & anyWrite);
}

// Writes through a file beside the target that replaces it only when complete.
void writeReplacing(const QString &fileName, const std::function<void(QIODevice &)> &writeContent)
{
    const QFileInfo existing(fileName);
    if (existing.exists() && (existing.isDir() || readOnly(existing)))
        cannotCreate(fileName);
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
        // Set before commit, so the new file already has its mode when it takes the target's name:
        // 0640 stays 0640.
        file.setPermissions(existing.permissions() & modeBits);
    }
    // An exception from here destroys file uncommitted, which discards the temporary.
    writeContent(file);
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            throw Failure(QStringLiteral("Stream write error"));
        cannotCreate(fileName);
    }
}

} // namespace

QImage PictureFile::read(const PictureFileChoice &choice, bool eightBitDisplay)
{
    if (!choice.extensionDifferent)
        return BmpReader::read(choice.fileName);
    return JpegReader::read(choice.fileName, eightBitDisplay);
}

void PictureFile::writePagePicture(const QImage &pagePicture, const PictureFileChoice &choice,
                                   std::optional<int> dotsPerInch)
{
    if (!choice.extensionDifferent) {
        writeReplacing(choice.fileName, [&pagePicture, dotsPerInch](QIODevice &file) {
            BmpWriter::write(pagePicture, file, dotsPerInch);
        });
        return;
    }
    // Encoded before any file is opened, so a picture the encoder refuses never reaches the disk.
    const QByteArray jpeg = JpegWriter::encode(pagePicture, dotsPerInch);
    writeReplacing(choice.fileName, [&jpeg](QIODevice &file) {
        if (file.write(jpeg) != jpeg.size())
            throw Failure(QStringLiteral("Stream write error"));
    });
}

bool PictureFile::eightBitDisplay()
{
    // Decided on the first call and kept for the run, so that call must come once the application
    // has its screens; without one the answer stays false.
    static const bool eightBit = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen != nullptr && screen->depth() <= 8;
    }();
    return eightBit;
}

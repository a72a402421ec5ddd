#include "PageOutput.h"

#include "RenderFailure.h"
#include "files/ExtensionRule.h"
#include "files/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>

namespace PageOutput {

namespace {

[[noreturn]] void cannotCreate(const QString &fileName)
{
    throw Failure(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())));
}

// The same refusal as the program's writers: a file nobody may write to stays, even
// for root.
void writeReplacing(const QString &fileName, const std::function<bool(QIODevice &)> &writeContent)
{
    const QFileInfo existing(fileName);
    if (existing.exists()
        && (existing.isDir() || !existing.isWritable()
            || !(existing.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther))))
        cannotCreate(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        cannotCreate(fileName);
    if (!writeContent(file)) {
        file.cancelWriting();
        throw Failure(QStringLiteral("Stream write error"));
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            throw Failure(QStringLiteral("Stream write error"));
        cannotCreate(fileName);
    }
}

} // namespace

void write(const QImage &pagePicture, const QString &fileName, int dotsPerInch)
{
    try {
        if (ExtensionRule::extensionOf(fileName).compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
            writeReplacing(fileName, [&pagePicture](QIODevice &file) { return pagePicture.save(&file, "PNG"); });
        else
            PictureFile::writePagePicture(pagePicture, ExtensionRule::choiceFor(fileName),
                                          dotsPerInch == 96 ? std::nullopt : std::optional<int>(dotsPerInch));
    } catch (const Failure &failure) {
        throw RenderFailure(RenderFailure::OutputNotWritable, QStringLiteral("--out: %1").arg(failure.message()));
    }
}

void writePdf(const QByteArray &pdf, const QString &fileName)
{
    try {
        writeReplacing(fileName, [&pdf](QIODevice &file) { return file.write(pdf) == pdf.size(); });
    } catch (const Failure &failure) {
        throw RenderFailure(RenderFailure::OutputNotWritable, QStringLiteral("--out: %1").arg(failure.message()));
    }
}

} // namespace PageOutput

#include "PageOutput.h"

#include "RenderFailure.h"
#include "files/ExtensionRule.h"
#include "files/PictureFile.h"
#include "files/SafeFileWriter.h"

#include <QBuffer>

namespace PageOutput {

namespace {

[[noreturn]] void notWritable(const Failure &failure)
{
    throw RenderFailure(RenderFailure::OutputNotWritable, QStringLiteral("--out: %1").arg(failure.message()));
}

} // namespace

// Every output goes through the writer of the program's own files, so a failure never
// loses the file it replaces.
void write(const QImage &pagePicture, const QString &fileName, int dotsPerInch)
{
    try {
        if (ExtensionRule::extensionOf(fileName).compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!pagePicture.save(&buffer, "PNG"))
                throw Failure(QStringLiteral("Stream write error"));
            SafeFileWriter::write(fileName, png);
        } else {
            PictureFile::writePagePicture(pagePicture, ExtensionRule::choiceFor(fileName),
                                          dotsPerInch == 96 ? std::nullopt : std::optional<int>(dotsPerInch));
        }
    } catch (const Failure &failure) {
        notWritable(failure);
    }
}

void writePdf(const QByteArray &pdf, const QString &fileName)
{
    try {
        SafeFileWriter::write(fileName, pdf);
    } catch (const Failure &failure) {
        notWritable(failure);
    }
}

} // namespace PageOutput

#include "PageOutput.h"

#include "PngEncoder.h"
#include "QuotedExcerpt.h"
#include "RenderFailure.h"
#include "pictures/FileWriteFailure.h"
#include "pictures/PictureFile.h"
#include "pictures/SafeFileWriter.h"

namespace PageOutput {

namespace {

// The program's own message, with the file it was writing and what the system said,
// where the message does not name them itself.
QString described(const Failure &failure)
{
    const auto *writing = dynamic_cast<const FileWriteFailure *>(&failure);
    if (!writing)
        return failure.message();
    QString text = failure.message();
    if (!text.contains(writing->fileName()))
        text += QStringLiteral(" writing '%1'").arg(QuotedExcerpt::of(writing->fileName(), 200));
    if (!writing->reason().isEmpty())
        text += QStringLiteral(" (%1)").arg(writing->reason());
    return text;
}

[[noreturn]] void notWritable(const Failure &failure)
{
    throw RenderFailure(RenderFailure::OutputNotWritable, QStringLiteral("--out: %1").arg(described(failure)));
}

// Every output goes through the writer of the program's own files, so a failure never
// loses the file it replaces.
void writeFile(const QString &fileName, const QByteArray &content)
{
    if (fileName == QLatin1String("-"))
        SafeFileWriter::writeStandardOutput(content);
    else
        SafeFileWriter::write(fileName, content);
}

} // namespace

void write(const QImage &pagePicture, RenderOptions::PictureFormat format, const QString &fileName, int dotsPerInch)
{
    // Encoding happens inside the try as well, so a Failure from an encoder is also reported under
    // --out.
    try {
        // At 96 dpi the BMP and JPEG encoder is given no resolution at all, rather than the number
        // 96.
        const std::optional<int> recorded = dotsPerInch == 96 ? std::nullopt : std::optional<int>(dotsPerInch);
        writeFile(fileName, format == RenderOptions::PictureFormat::Png
                                ? PngEncoder::encode(pagePicture)
                                : PictureFile::encodePagePicture(pagePicture, format == RenderOptions::PictureFormat::Jpeg, recorded));
    } catch (const Failure &failure) {
        notWritable(failure);
    }
}

void writePdf(const QByteArray &pdf, const QString &fileName)
{
    try {
        writeFile(fileName, pdf);
    } catch (const Failure &failure) {
        notWritable(failure);
    }
}

} // namespace PageOutput

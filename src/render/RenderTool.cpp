// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderTool.h"

#include "ArgumentBytes.h"
#include "PageOutput.h"
#include "PageRenderer.h"
#include "PdfFile.h"
#include "print/PdfJpegPicture.h"
#include "PdfPage.h"
#include "PhotoRecoding.h"
#include "QuotedExcerpt.h"
#include "RenderCommandLine.h"
#include "RenderFailure.h"
#include "pictures/ExtensionRule.h"
#include "pictures/PictureCompression.h"
#include "pictures/SafeFileWriter.h"
#include "page/PageView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <cstdio>
#include <new>

namespace RenderTool {

namespace {

// A face this machine lacks is drawn with another, as the font dialog's would be; the
// page is still made, and the user told which face stands in.
void tellStandInFace(const char *option, const std::optional<TFont> &font)
{
    if (!font)
        return;
    const QFont asked = font->toQFont();
    const QString drawn = QFontInfo(asked).family();
    if (drawn.compare(asked.family(), Qt::CaseInsensitive) != 0)
        std::fprintf(stderr, "%s: %s: there is no face '%s' here; '%s' draws instead\n",
                     qPrintable(QCoreApplication::applicationName()), option,
                     qPrintable(QuotedExcerpt::of(font->name, 80)), qPrintable(QuotedExcerpt::of(drawn, 80)));
}

void renderAll(const RenderOptions &options, KeptPageWindow *kept)
{
    tellStandInFace("--title-font", options.titleFont);
    tellStandInFace("--month-font", options.monthFont);
    PageRenderer renderer(options, kept);
    std::optional<PdfJpegPicture> jpegPicture = options.pdf && options.picture
        ? PdfJpegPicture::fromFile(*options.picture)
        : std::nullopt;
    // A photo a lossy codec made holds no detail a second JPEG coding, fine enough, would
    // lose; so does a JPEG whose own data does not go in (cut short, damaged, arithmetic
    // coding): its pixels came from JPEG coding already. Coded here, the PDF stays within
    // three times the photo file's size beside the page, its transparency as the soft
    // mask out of the same budget.
    const bool lossyPicture = options.pdf && options.picture && !jpegPicture
        && (ExtensionRule::typeOf(ExtensionRule::choiceFor(*options.picture)) == ExtensionRule::PictureType::Jpeg
            || PictureCompression::isLossy(*options.picture));
    if (lossyPicture)
        jpegPicture = PhotoRecoding::pdfPictureWithin(renderer.picture(), 3 * QFileInfo(*options.picture).size());
    if (jpegPicture)
        renderer.usePicture(jpegPicture->placeholder());
    for (const RenderOptions::Page &page : options.pages()) {
        renderer.render(page.year, [&](const PageView &view) {
            if (!options.pdf) {
                PageOutput::write(view.CapturePagePicture(options.dotsPerInch), options.pictureFormat, page.fileName,
                                  options.dotsPerInch);
                return;
            }
            const QByteArray pdf = PdfPage::draw(view, options.paper, lossyPicture && !jpegPicture);
            PageOutput::writePdf(PdfFile::finish(pdf, jpegPicture ? &*jpegPicture : nullptr), page.fileName);
        });
    }
}

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(QuotedExcerpt::safeLine(message)));
    return status;
}

} // namespace

int run(const QStringList &arguments, KeptPageWindow *kept)
{
    try {
        RenderCommandLine commandLine;
        switch (commandLine.parse(arguments)) {
        case RenderCommandLine::Request::Help:
            // In one write, so that a reader that stops at the first line it wants
            // (grep -q) has not closed the pipe on a second one.
            SafeFileWriter::writeStandardOutput(commandLine.helpText().toUtf8());
            return 0;
        case RenderCommandLine::Request::Version:
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()));
            return 0;
        case RenderCommandLine::Request::Render:
            renderAll(commandLine.options(), kept);
            return 0;
        }
    } catch (const RenderFailure &failure) {
        return fail(failure.status(), failure.message());
    } catch (const Failure &failure) {
        return fail(RenderFailure::Other, failure.message());
    } catch (const std::bad_alloc &) {
        return fail(RenderFailure::Other, QStringLiteral("Out of memory"));
    }
    return RenderFailure::Other;
}

int run(int argc, const char *const *argv)
{
    if (const std::optional<QString> refusal = ArgumentBytes::refusal(argc, argv))
        return fail(RenderFailure::BadOption, *refusal);
    return run(QCoreApplication::arguments());
}

} // namespace RenderTool

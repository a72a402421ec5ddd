#include "RenderTool.h"

#include "PageOutput.h"
#include "PageRenderer.h"
#include "PdfFile.h"
#include "PdfJpegPicture.h"
#include "PdfPage.h"
#include "RenderCommandLine.h"
#include "RenderFailure.h"
#include "files/SafeFileWriter.h"
#include "page/PageView.h"

#include <QCoreApplication>
#include <cstdio>
#include <new>

namespace RenderTool {

namespace {

void renderAll(const RenderOptions &options, KeptPageWindow *kept)
{
    PageRenderer renderer(options, kept);
    const std::optional<PdfJpegPicture> jpegPicture = options.pdf && options.picture
        ? PdfJpegPicture::fromFile(*options.picture)
        : std::nullopt;
    if (jpegPicture)
        renderer.usePicture(jpegPicture->placeholder());
    for (const RenderOptions::Page &page : options.pages()) {
        renderer.render(page.year, [&](const PageView &view) {
            if (!options.pdf) {
                PageOutput::write(view.CapturePagePicture(options.dotsPerInch), options.pictureFormat, page.fileName,
                                  options.dotsPerInch);
                return;
            }
            const QByteArray pdf = PdfPage::draw(view, options.paper);
            PageOutput::writePdf(PdfFile::finish(pdf, jpegPicture ? &*jpegPicture : nullptr), page.fileName);
        });
    }
}

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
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

} // namespace RenderTool

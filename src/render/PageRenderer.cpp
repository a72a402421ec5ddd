// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageRenderer.h"

#include "KeptPageWindow.h"
#include "QuotedExcerpt.h"
#include "RenderFailure.h"
#include "pictures/ExtensionRule.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureFile.h"
#include "pictures/PictureSizeLimit.h"
#include "pictures/RegularFile.h"
#include "forms/Unit1.h"
#include "forms/Unit4.h"
#include "page/Page.h"
#include "page/PageEditor.h"
#include "page/PageView.h"
#include "page/monthgrid/Ccalendr.h"

#include <QCoreApplication>
#include <QDate>
#include <QWindow>

namespace {

// The offscreen platform gives windows a frame of its own; the landscape window's client
// area is set to the one the renderer defines instead.
void fitLandscapeClientArea(PageWindow &window)
{
    const QSize client = window.view().viewport()->size();
    if (client == PageRenderer::landscapeClientArea)
        return;
    window.resize(window.size() + PageRenderer::landscapeClientArea - client);
    QCoreApplication::processEvents();
}

// The format a file's first bytes show, by each format's signature; none for others.
std::optional<ExtensionRule::PictureType> formatOfContent(const QByteArray &start)
{
    using ExtensionRule::PictureType;
    if (start.startsWith("BM"))
        return PictureType::Bmp;
    if (start.startsWith("\xFF\xD8"))
        return PictureType::Jpeg;
    if (start.startsWith("\x89PNG"))
        return PictureType::Png;
    if (start.startsWith("RIFF") && start.mid(8, 4) == "WEBP")
        return PictureType::WebP;
    if (start.startsWith("II*") || start.startsWith("MM\0*"))
        return PictureType::Tiff;
    if (start.mid(4, 4) == "ftyp")
        return PictureType::Heif;
    if (start.startsWith("\xFF\x0A") || start.startsWith(QByteArray("\0\0\0\x0CJXL ", 8)))
        return PictureType::JpegXl;
    return std::nullopt;
}

const char *nameOf(ExtensionRule::PictureType type)
{
    using ExtensionRule::PictureType;
    switch (type) {
    case PictureType::Bmp: return "BMP";
    case PictureType::Jpeg: return "JPEG";
    case PictureType::Heif: return "HEIF";
    case PictureType::WebP: return "WebP";
    case PictureType::Png: return "PNG";
    case PictureType::Tiff: return "TIFF";
    case PictureType::JpegXl: return "JPEG XL";
    }
    return "";
}

// What the file holds when the reader's own words do not say: a picture of another
// kind, which the name's extension sent to the wrong reader, or a four-component JPEG,
// which no reader takes. Empty when there is nothing to add.
QString failureHint(const PictureFileChoice &choice)
{
    // The header, with any metadata before the frame, lies at the start of the file;
    // only a regular file is looked into, as a pipe or a device would hold the run.
    constexpr qint64 headerBytes = 4 * 1024 * 1024;
    QByteArray start;
    try {
        start = RegularFile::open(choice.fileName, PictureSizeLimit::maxDecodedBytes)->read(headerBytes);
    } catch (const Failure &) {
    }
    const ExtensionRule::PictureType chosen = ExtensionRule::typeOf(choice);
    if (const std::optional<ExtensionRule::PictureType> held = formatOfContent(start); held && *held != chosen)
        return QStringLiteral(" (the file holds a %1 picture, but the name's extension chooses the reader: "
                              ".bmp reads BMP, .heic, .heif and .avif HEIF, .webp WebP, .png PNG, .tif and .tiff "
                              "TIFF, .jxl JPEG XL, any other name JPEG)")
            .arg(QLatin1String(nameOf(*held)));
    if (const std::optional<JpegReader::Frame> frame =
            chosen == ExtensionRule::PictureType::Jpeg ? JpegReader::frame(start) : std::nullopt;
        frame && frame->components == 4)
        return QStringLiteral(" (the picture is a four-colour CMYK JPEG; only greyscale and colour RGB JPEG pictures "
                              "can be read)");
    return QString();
}

} // namespace

std::unique_ptr<PageWindow> PageRenderer::shownWindow(RenderOptions::Layout layout, const PageWindow::Services &services)
{
    std::unique_ptr<PageWindow> window;
    if (layout == RenderOptions::Layout::Landscape)
        window = std::make_unique<TForm4>(services);
    else
        window = std::make_unique<TForm1>(services);
    window->show();
    for (int round = 0; round < 100 && !window->windowHandle()->isExposed(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    return window;
}

void PageRenderer::render(const std::optional<QString> &year, const std::function<void(const PageView &)> &draw)
{
    std::unique_ptr<PageWindow> ownWindow;
    PageWindow *window = m_kept ? &m_kept->window(m_options.layout) : nullptr;
    if (!window) {
        ownWindow = shownWindow(m_options.layout, m_services.services());
        window = ownWindow.get();
    }
    if (m_options.layout == RenderOptions::Layout::Landscape)
        fitLandscapeClientArea(*window);
    apply(*window, year);
    // The layout requests the commands posted are handled, as the program's message loop
    // handles them before the user can pick File > Salva.
    QCoreApplication::processEvents();
    draw(window->view());
}

void PageRenderer::apply(PageWindow &window, const std::optional<QString> &year)
{
    PageEditor editor(window.page());
    // Without a year the page is the current year's, its title included, not the title
    // the window starts with.
    const QString yearText = year.value_or(QString::number(QDate::currentDate().year()));
    bool taken = false;
    try {
        taken = editor.chooseYear(yearText);
    } catch (const Failure &failure) {
        throw RenderFailure(RenderFailure::BadOption, QStringLiteral("--year: %1").arg(failure.message()));
    }
    if (!taken)
        throw RenderFailure(RenderFailure::BadOption, QStringLiteral("--year: '%1' is not a year from 1 to 9999").arg(QuotedExcerpt::of(yearText)));
    if (m_options.picture)
        editor.insertPicture(picture(), *m_options.picture);
    if (m_options.stretch)
        editor.fitPicture();
    if (m_options.titleFont)
        editor.setTitleFont(*m_options.titleFont);
    if (m_options.titleColour)
        editor.setTitleColour(*m_options.titleColour);
    if (m_options.monthFont)
        editor.setMonthFont(*m_options.monthFont);
    if (m_options.namesColour)
        editor.setMonthNameColour(*m_options.namesColour);
    if (m_options.gridColour)
        editor.setGridColour(*m_options.gridColour);
    if (m_options.background)
        editor.setBaseColour(*m_options.background);
    for (int month = 1; month <= 12; ++month) {
        TCCalendar &grid = window.page().grid(month);
        grid.SetStartOfWeek(m_options.weekStart);
        grid.SetSelectionShown(m_options.selectionShown);
        if (m_options.holidays)
            grid.SetHolidays(*m_options.holidays, m_options.holidayColour);
    }
}

const QImage &PageRenderer::picture()
{
    if (!m_picture) {
        const QString &fileName = *m_options.picture;
        const PictureFileChoice choice = ExtensionRule::choiceFor(fileName);
        try {
            m_picture = PictureFile::read(choice, PictureFile::eightBitDisplay());
        } catch (const std::exception &failure) {
            // The program says only "Questa non è una immagine BMP!"; a script's user
            // is better served by the cause.
            throw RenderFailure(RenderFailure::PictureNotReadable,
                                QStringLiteral("--picture: cannot read '%1': %2%3")
                                    .arg(QuotedExcerpt::of(fileName, 200), QString::fromUtf8(failure.what()),
                                         failureHint(choice)));
        }
        // Qt's PDF writer makes copies of the picture that the readers' limit does not
        // count; past its own sizes it would crash.
        if (m_options.pdf && !PictureSizeLimit::fitsPdfPage(m_picture->width(), m_picture->height(),
                                                            m_picture->depth() / 8))
            throw RenderFailure(RenderFailure::PictureNotReadable,
                                QStringLiteral("--picture: '%1' is %2 x %3 pixels, too large for a PDF page; "
                                               "at most %4 million pixels of this kind go into one")
                                    .arg(QuotedExcerpt::of(fileName, 200))
                                    .arg(m_picture->width())
                                    .arg(m_picture->height())
                                    .arg(PictureSizeLimit::maxDecodedBytes
                                         / (m_picture->depth() / 8 + PictureSizeLimit::pdfBytesPerPixel) / 1000000));
    }
    return *m_picture;
}

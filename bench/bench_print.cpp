// File > "Sta&mpa" of the portrait page against almavera-render making the same page as
// a PDF, the bound the print job is held to (target: at most 1.5 times the renderer).
//
// Needs the private CUPS server that scripts/cups/start.sh starts (as root) with its PDF
// printer, named by CUPS_SERVER=DIR/cups.sock. Prints, for the empty page and for a
// 6000 x 4000 camera-like JPEG (24 megapixels) stretched to the frame: the time from the
// print dialog's confirmation to the job handed to the spooler, in the running program,
// and the renderer's whole process writing the PDF page, each the median of seven runs
// taken in turn; and, for scale, one decoding of the photo (median of seven), which the
// job never does.

#include "pictures/ExtensionRule.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureFile.h"
#include "forms/ErrorDisplay.h"
#include "forms/PageDialogs.h"
#include "forms/Unit1.h"
#include "print/CurrentPrinter.h"
#include "print/PrinterDialogs.h"

#include "CameraLikePicture.h"
#include "ProcessRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class NoErrors : public ErrorDisplay
{
public:
    void showError(const QString &message) override { std::fprintf(stderr, "error: %s\n", qPrintable(message)); }
};

// Inserts the one picture it is given; asks nothing else.
class InsertingDialogs : public PageDialogs
{
public:
    std::optional<PictureFileChoice> picture;

    std::optional<QString> askYear() override { return std::nullopt; }
    std::optional<TFont> askFont() override { return std::nullopt; }
    std::optional<TColor> askColour() override { return std::nullopt; }
    std::optional<PictureFileChoice> askPictureToInsert() override { return std::exchange(picture, std::nullopt); }
    std::optional<PictureFileChoice> askPageFileName() override { return std::nullopt; }
    void showLoadFailure() override { std::fprintf(stderr, "the photo was not inserted\n"); }
    bool askSaveChanges() override { return false; }
};

// Confirms the print dialog at once, noting when.
class ConfirmingPrinterDialogs : public PrinterDialogs
{
public:
    QElapsedTimer confirmed;

    bool runPrintDialog(QPrinter &) override
    {
        confirmed.start();
        return true;
    }
    bool runPrinterSetupDialog(QPrinter &printer) override { return runPrintDialog(printer); }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        std::fprintf(stderr, "CUPS_SERVER does not name a private CUPS server (scripts/cups/start.sh)\n");
        return 1;
    }
    PictureFile::eightBitDisplay();
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    PictureFile::writePagePicture(cameraLikePicture(6000, 4000), ExtensionRule::choiceFor(photo));

    NoErrors errors;
    CurrentPrinter printer;
    InsertingDialogs *pageDialogs = nullptr;
    ConfirmingPrinterDialogs *printerDialogs = nullptr;
    const PageWindow::Services services{
        errors,
        printer,
        [](QWidget &) {},
        [&](QWidget &) {
            auto made = std::make_unique<InsertingDialogs>();
            pageDialogs = made.get();
            return made;
        },
        [&](QWidget &) {
            auto made = std::make_unique<ConfirmingPrinterDialogs>();
            printerDialogs = made.get();
            return made;
        },
    };
    TForm1 window(services);
    window.show();
    QCoreApplication::processEvents();

    const QString render = QStringLiteral(ALMAVERA_RENDER);
    struct Page
    {
        const char *name;
        QStringList renderArguments;
        std::vector<double> printed;
        std::vector<double> rendered;
    };
    Page pages[] = {
        {"empty page", {QStringLiteral("--out=") + dir.filePath(QStringLiteral("empty.pdf"))}, {}, {}},
        {"24 MP JPEG, stretched",
         {QStringLiteral("--picture=") + photo, QStringLiteral("--stretch"),
          QStringLiteral("--out=") + dir.filePath(QStringLiteral("photo.pdf"))},
         {},
         {}},
    };
    for (Page &page : pages) {
        if (page.renderArguments.size() > 1) {
            pageDialogs->picture = ExtensionRule::choiceFor(photo);
            window.InserisciImmagine1Click();
            window.AdattaImmagine1Click();
        }
        // Taken in turn, so that a busy moment of the machine falls on both alike.
        for (int round = 0; round < 7; ++round) {
            window.Stampa1Click();
            page.printed.push_back(printerDialogs->confirmed.nsecsElapsed() / 1e9);
            page.rendered.push_back(ProcessRun::of(render, page.renderArguments).seconds);
        }
    }

    std::vector<double> decodings;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer decoding;
        decoding.start();
        JpegReader::read(photo, false);
        decodings.push_back(decoding.nsecsElapsed() / 1e9);
    }

    std::printf("Portrait page to the spooler's PDF printer against almavera-render's PDF page, median of 7:\n");
    for (Page &page : pages) {
        const double printed = median(page.printed);
        const double rendered = median(page.rendered);
        std::printf("  %-22s print job %6.3f s  renderer %6.3f s  %5.2f x (<= 1.5)\n", page.name, printed, rendered,
                    printed / rendered);
    }
    std::printf("  one decoding of the %lld-byte photo, which the job does not do: %.3f s\n", QFileInfo(photo).size(),
                median(decodings));
    return 0;
}

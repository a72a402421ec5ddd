#include "TestMain.h"

#include "FarOffShare.h"
#include "PrintedPage.h"
#include "ScriptedPageDialogs.h"
#include "ScriptedPrinterDialogs.h"
#include "SpooledJob.h"

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"
#include "forms/Unit1.h"
#include "forms/Unit4.h"
#include "page/Page.h"
#include "page/PagePanel.h"
#include "page/PageView.h"
#include "print/CurrentPrinter.h"
#include "print/PrintedSize.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// A photograph of 3000 x 2000 in colours that nothing else on a page has: magenta
// shading towards pink, smoothly, so that a picture drawn smoothed and one drawn
// without smoothing differ only a little.
QImage photo()
{
    QImage picture(3000, 2000, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(255, x * 60 / 2999, 200 - y * 60 / 1999));
    return picture;
}

bool isPhoto(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) > 100;
}

QRect photoBounds(const QImage &raster)
{
    QRect bounds;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (isPhoto(raster.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QByteArray toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        QTest::qFail(qPrintable(program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError())),
                     __FILE__, __LINE__);
    return process.readAllStandardOutput();
}

// A table's lines below its heading and its rule, each split into its columns.
QList<QList<QByteArray>> rowsOf(const QByteArray &table)
{
    QList<QList<QByteArray>> rows;
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            rows.append(lines[i].simplified().split(' '));
    return rows;
}

// A page window of either layout as the program makes it, its dialogs answered from a
// script: the photo to insert, and the print dialog confirmed with the printer as the
// answer leaves it.
struct PrintingWindow
{
    explicit PrintingWindow(bool landscape)
    {
        const PageWindow::Services services{
            errors,
            printer,
            [](QWidget &) {},
            [this](QWidget &) {
                auto made = std::make_unique<ScriptedPageDialogs>();
                pageDialogs = made.get();
                return made;
            },
            [this](QWidget &) {
                auto made = std::make_unique<ScriptedPrinterDialogs>();
                printerDialogs = made.get();
                return made;
            },
        };
        if (landscape)
            window = std::make_unique<TForm4>(services);
        else
            window = std::make_unique<TForm1>(services);
        window->show();
        QCoreApplication::processEvents();
    }

    void insertStretched(const QString &file)
    {
        pageDialogs->picturesToInsert.push_back(ExtensionRule::choiceFor(file));
        window->InserisciImmagine1Click();
        window->AdattaImmagine1Click();
    }

    // The spooler's job of a confirmed print dialog.
    SpooledJob print(ScriptedPrinterDialogs::Answer answer)
    {
        const int earlier = SpooledJob::newest().id();
        printerDialogs->answer(std::move(answer));
        window->Stampa1Click();
        const SpooledJob job = SpooledJob::newest();
        if (job.id() == earlier)
            QTest::qFail("the spooler has no new job", __FILE__, __LINE__);
        return job;
    }

    // Where the job put the client area, in printer pixels from the paper's top-left
    // corner: the printable area's corner, and the size that the window's scaling gives.
    QRect placeOnPaper(PrintScale scale)
    {
        QPrinter &used = printer.printer();
        const QRect printable = used.pageLayout().paintRectPixels(used.resolution());
        const QSize client = window->view().viewport()->size();
        return QRect(printable.topLeft(), printedSize(client, scale, printable.size(), used.logicalDpiX(),
                                                      used.logicalDpiY(), window->logicalDpiY()));
    }

    RecordingErrorDisplay errors;
    CurrentPrinter printer;
    ScriptedPageDialogs *pageDialogs = nullptr;
    ScriptedPrinterDialogs *printerDialogs = nullptr;
    std::unique_ptr<PageWindow> window;
};

bool confirm(QPrinter &)
{
    return true;
}

} // namespace

class TestPrintedPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void jobHoldsTextFontsAndThePhotosOwnPixels();
    void framePlacedAsTheWindowsScalingPlacesIt_data();
    void framePlacedAsTheWindowsScalingPlacesIt();

private:
    QTemporaryDir m_work;
    QString m_photo;
};

void TestPrintedPages::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("No private CUPS server: CUPS_SERVER is not set");
    m_photo = m_work.filePath(QStringLiteral("photo.jpg"));
    PictureFile::writePagePicture(photo(), ExtensionRule::choiceFor(m_photo));
}

// The portrait page with the photo stretched, as the spooler receives it: real text in
// embedded fonts, the photo's own JPEG at its own size, and at the page's size the page
// the window shows, apart from the smoothing of edges and of the photo.
void TestPrintedPages::jobHoldsTextFontsAndThePhotosOwnPixels()
{
    PrintingWindow printing(false);
    printing.insertStretched(m_photo);
    const SpooledJob job = printing.print(confirm);
    QVERIFY(printing.errors.shown.isEmpty());
    const QString sent = job.document();
    QVERIFY2(QFile::exists(sent), qPrintable(sent));

    const QString text = QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), {sent, QStringLiteral("-")}));
    for (const char *month : {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
                              "Settembre", "Ottobre", "Novembre", "Dicembre"})
        QVERIFY2(text.contains(QLatin1String(month)), qPrintable(text));

    const QList<QList<QByteArray>> fonts = rowsOf(toolOutput(QStringLiteral("pdffonts"), {sent}));
    QVERIFY(!fonts.isEmpty());
    for (const QList<QByteArray> &font : fonts)
        QVERIFY2(font.size() >= 5 && font[font.size() - 5] == "yes", font.join(' ').constData());

    const QList<QList<QByteArray>> images = rowsOf(toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), sent}));
    QCOMPARE(images.size(), 1);
    const QList<QByteArray> image = images.first();
    QCOMPARE(image.value(3), QByteArray("3000"));
    QCOMPARE(image.value(4), QByteArray("2000"));
    QCOMPARE(image.value(8), QByteArray("jpeg"));

    // Rasterised so that the page's place on paper has the page picture's size: four
    // times as fine first, so that the page's corner falls within a quarter pixel of the
    // raster's, then reduced.
    const QImage page = printing.window->view().CapturePagePicture();
    const QRect place = printing.placeOnPaper(PrintScale::poPrintToFit);
    const int fine = 4;
    const double dpi = printing.printer.printer().resolution();
    const double rx = fine * dpi * page.width() / place.width();
    const double ry = fine * dpi * page.height() / place.height();
    const QString raster = m_work.filePath(QStringLiteral("page"));
    toolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-rx"), QString::number(rx, 'f', 4), QStringLiteral("-ry"), QString::number(ry, 'f', 4),
                QStringLiteral("-x"), QString::number(qRound(place.x() * rx / dpi)), QStringLiteral("-y"),
                QString::number(qRound(place.y() * ry / dpi)), QStringLiteral("-W"), QString::number(fine * page.width()),
                QStringLiteral("-H"), QString::number(fine * page.height()), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), sent, raster});
    const QImage printed =
        QImage(raster + QStringLiteral(".png")).scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(printed.size(), page.size());
    const double farOff = farOffShare(printed, page);
    qInfo("printed page at the page's size against the page picture: %.2f %% of the pixels far off", 100 * farOff);
    QVERIFY(farOff < 0.02);
    QFile::remove(job.waitForPdf(60000));
}

void TestPrintedPages::framePlacedAsTheWindowsScalingPlacesIt_data()
{
    QTest::addColumn<bool>("landscapePage");
    QTest::addColumn<QPageLayout::Orientation>("paper");
    QTest::newRow("portrait page fitted, portrait paper") << false << QPageLayout::Portrait;
    QTest::newRow("portrait page fitted, landscape paper") << false << QPageLayout::Landscape;
    QTest::newRow("landscape page proportional, portrait paper") << true << QPageLayout::Portrait;
    QTest::newRow("landscape page proportional, landscape paper") << true << QPageLayout::Landscape;
}

// The stretched photo covers the frame: its place on paper is the frame's place in the
// client area, scaled as the window's print scaling scales the page picture and put at
// the printable area's corner.
void TestPrintedPages::framePlacedAsTheWindowsScalingPlacesIt()
{
    QFETCH(bool, landscapePage);
    QFETCH(QPageLayout::Orientation, paper);
    PrintingWindow printing(landscapePage);
    printing.insertStretched(m_photo);
    const SpooledJob job = printing.print([paper](QPrinter &printer) {
        printer.setPageOrientation(paper);
        return true;
    });
    QVERIFY(printing.errors.shown.isEmpty());
    QCOMPARE(printing.printer.printer().pageLayout().orientation(), paper);

    const QRect place =
        printing.placeOnPaper(landscapePage ? PrintScale::poProportional : PrintScale::poPrintToFit);
    const QSize client = printing.window->view().viewport()->size();
    const Page &page = printing.window->page();
    const QRect frame = page.Panel2().geometry().translated(page.pos());
    const double perPixelX = double(place.width()) / client.width();
    const double perPixelY = double(place.height()) / client.height();
    const double toRaster = double(PrintedPage::dpi) / printing.printer.printer().resolution();
    const QRectF expected((place.x() + frame.x() * perPixelX) * toRaster, (place.y() + frame.y() * perPixelY) * toRaster,
                          frame.width() * perPixelX * toRaster, frame.height() * perPixelY * toRaster);

    const PrintedPage sent(job.document());
    const QRect found = photoBounds(sent.raster());
    const auto near = [](double edge, int pixel) { return qAbs(edge - pixel) <= 1.0; };
    QVERIFY2(near(expected.left(), found.left()) && near(expected.top(), found.top())
                 && near(expected.right(), found.right() + 1) && near(expected.bottom(), found.bottom() + 1),
             qPrintable(QStringLiteral("photo at %1,%2 %3x%4 on the %5-dpi raster, expected %6,%7 %8x%9")
                            .arg(found.x()).arg(found.y()).arg(found.width()).arg(found.height()).arg(PrintedPage::dpi)
                            .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
    QFile::remove(job.waitForPdf(60000));
}

ALMAVERA_TEST_MAIN(TestPrintedPages)
#include "tst_printedpages.moc"

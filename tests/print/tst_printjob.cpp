/*
 * Prints small pictures through PrintJob and checks what arrived, either in a PDF file written
 * directly or in a job sent to a CUPS server. A test sets up a CurrentPrinter, gives the job a
 * callback that supplies the page picture, runs it, and then reads the resulting PDF back through
 * PrintedPage. Expected positions come from a page layout taken separately, scaled to the
 * resolution at which PrintedPage rasters the page. Tests that go through the spooler find their
 * job as the newest one, so no other job may be sent to that server meanwhile, and they skip when
 * CUPS_SERVER is not set.
 */
#include "TestMain.h"

#include "FailureMessage.h"
#include "PrintedPage.h"
#include "SpooledJob.h"
#include "TestPagePicture.h"

#include "print/CupsOptions.h"
#include "print/CurrentPrinter.h"
#include "print/PrintJob.h"
#include "print/PrintedSize.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// The result is a unique_ptr because CurrentPrinter::adopt takes the printer over. Setting the
// name creates no file yet; that happens when painting begins, which the tests with a missing
// folder and with an open job depend on.
std::unique_ptr<QPrinter> pdfFilePrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

// toAlignedRect gives the smallest whole-pixel rectangle that contains the exact one, so edges
// move outward: a left edge at 10.4 becomes 10 and a right edge at 20.2 becomes 21. Comparisons
// with the result therefore need a tolerance of a pixel or more.
QRect toPageRaster(const QRectF &inches)
{
    return QRectF(inches.topLeft() * PrintedPage::dpi, inches.size() * PrintedPage::dpi)
        .toAlignedRect();
}

// QFAIL records the failure but returns from this helper alone, so the calling test goes on with
// its next statement.
void compareWithin(const QRect &actual, const QRect &expected, int tolerance)
{
    // The four edges are compared rather than position and size, so a shift and a wrong size
    // cannot add up to more than the tolerance at the far edge.
    const auto near = [tolerance](int a, int b) { return qAbs(a - b) <= tolerance; };
    if (!(near(actual.left(), expected.left()) && near(actual.top(), expected.top())
          && near(actual.right(), expected.right())
          && near(actual.bottom(), expected.bottom())))
        QFAIL(qPrintable(QStringLiteral("printed at %1,%2 %3x%4, expected %5,%6 %7x%8")
                             .arg(actual.x()).arg(actual.y()).arg(actual.width())
                             .arg(actual.height()).arg(expected.x()).arg(expected.y())
                             .arg(expected.width()).arg(expected.height())));
}

// Allows a difference of 12 out of 255 in red, green and blue, for the rounding and colour
// handling between picture and raster. Alpha is not compared.
bool nearColour(QRgb actual, const QColor &expected)
{
    return qAbs(qRed(actual) - expected.red()) <= 12 && qAbs(qGreen(actual) - expected.green()) <= 12
        && qAbs(qBlue(actual) - expected.blue()) <= 12;
}

// A job that counts how often it captured its small page picture.
PrintJob countingCaptures(CurrentPrinter &currentPrinter, int &captures)
{
    // The callback keeps a reference to the caller's counter, so the counter must outlive the
    // returned job.
    return PrintJob(
        currentPrinter,
        [&captures] {
            ++captures;
            return TestPagePicture::printable(TestPagePicture::make({10, 10}));
        },
        PrintScale::poPrintToFit, 96);
}

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row it added.
    void printsPictureAtTopLeftOfPrintableArea_data();
    void printsPictureAtTopLeftOfPrintableArea();
    void spooledPictureKeepsEveryPixel();
    void jobCarriesTheOptionsOfQtsOwnJobs();
    void emptyPagePictureEndsJobWithEmptyPage();
    void printerThatCannotBeOpenedFails();
    void secondJobWhileOneIsOpenFails();

private:
    // Holds the PDFs that the tests write directly. It is removed with its contents when the test
    // object is destroyed.
    QTemporaryDir m_work;
};

// The same four cases run against both outputs, which makes eight rows. The output is part of the
// row name because the name also becomes the file name, and two rows must not share one.
void TestPrintJob::printsPictureAtTopLeftOfPrintableArea_data()
{
    QTest::addColumn<bool>("throughSpooler");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<PrintScale>("scale");
    QTest::addColumn<int>("pixelsPerInch");

    const auto fit = PrintScale::poPrintToFit;
    const auto proportional = PrintScale::poProportional;
    for (const bool spooler : {false, true}) {
        const char *to = spooler ? "spooler" : "pdf file";
        QTest::addRow("%s: portrait fit", to) << spooler << QSize(492, 692) << fit << 96;
        QTest::addRow("%s: landscape proportional", to)
            << spooler << QSize(738, 466) << proportional << 96;
        // The higher value makes the print smaller: 738 pixels are 7.69 inches at 96 per inch but
        // 6.15 inches at 120. On A4 with the margins of the file case, 7.28 inches are printable,
        // so the first is cut at the right and the second fits.
        QTest::addRow("%s: landscape proportional at 120 ppi", to)
            << spooler << QSize(738, 466) << proportional << 120;
        // 1100 pixels at 96 per inch are 11.46 inches, more than the width of upright A4 or Letter
        // paper.
        QTest::addRow("%s: wider than the printable area is cut", to)
            << spooler << QSize(1100, 200) << proportional << 96;
    }
}

// Works out in inches where the picture should lie, converts that to raster pixels, and compares
// it first with the bounds of the ink and then with the colours at five points. The bounds alone
// would not notice a picture that is mirrored or turned upside down.
void TestPrintJob::printsPictureAtTopLeftOfPrintableArea()
{
    QFETCH(bool, throughSpooler);
    QFETCH(QSize, picture);
    QFETCH(PrintScale, scale);
    QFETCH(int, pixelsPerInch);

    CurrentPrinter currentPrinter;
    QString output = m_work.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())));
    int earlierJob = 0;
    // The page and its printable area as the device gives them, taken apart from the
    // printer that prints.
    QPageLayout device;
    int dpi = 0;
    if (throughSpooler) {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QSKIP("No private CUPS server: CUPS_SERVER is not set");
        // Noted before printing, so that a job left from an earlier row cannot be taken for this
        // one.
        earlierJob = SpooledJob::newest().id();
        // The current printer is left as constructed here, so the expected layout holds as long as
        // that means the system's default printer at high resolution.
        const QPrinter systemDefault(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        device = systemDefault.pageLayout();
        dpi = systemDefault.resolution();
    } else {
        auto printer = pdfFilePrinter(output);
        // Four different margins, so that mixing up two sides moves the picture and shows in the
        // comparison.
        printer->setPageMargins(QMarginsF(10, 20, 15, 25), QPageLayout::Millimeter);
        // Layout and resolution must be read before the move below, which leaves this pointer
        // empty.
        device = printer->pageLayout();
        dpi = printer->resolution();
        currentPrinter.adopt(std::move(printer));
    }

    bool capturedDuringJob = false;
    PrintJob job(
        currentPrinter,
        [&] {
            // The picture has to be asked for while the job is open, and run() must have closed
            // the job again by the time it returns.
            capturedDuringJob = currentPrinter.isJobOpen();
            return TestPagePicture::printable(TestPagePicture::make(picture));
        },
        scale, pixelsPerInch);
    job.run();
    QVERIFY(capturedDuringJob);
    QVERIFY(!currentPrinter.isJobOpen());

    if (throughSpooler) {
        const SpooledJob printed = SpooledJob::newest();
        QVERIFY2(printed.id() != earlierJob, "the spooler has no new job");
        output = printed.waitForPdf(60000);
        QVERIFY2(!output.isEmpty(), "the spooler wrote no PDF for the job");
    }
    // The page is built before the spooler's file is removed; all later checks use this object and
    // not the file.
    const PrintedPage page(output);
    if (throughSpooler)
        QFile::remove(output);
    QCOMPARE(page.pageCount(), 1);

    // Checks the paper size first, since a wrong page would make the positions below meaningless.
    compareWithin(QRect(QPoint(0, 0), page.raster().size()),
                  toPageRaster(device.fullRect(QPageLayout::Inch)), 1);
    const QRectF printableInches = device.paintRect(QPageLayout::Inch);
    const QRect printable = toPageRaster(printableInches);
    // The size comes in printer pixels and is divided by the resolution to get inches. For
    // example, 492 x 692 fitted into 4800 x 6600 at 600 dpi gives 4692 x 6600, which is 7.82 x 11
    // inches.
    const QSize printed =
        printedSize(picture, scale, device.paintRectPixels(dpi).size(), dpi, dpi, pixelsPerInch);
    const QRectF printedInches(printableInches.topLeft(),
                               QSizeF(printed) / double(dpi));
    // The intersection stands for the cut at the edge of the printable area. Without it the rows
    // with too wide a picture would expect ink in the margin.
    const QRect expected = toPageRaster(printedInches) & printable;
    compareWithin(page.inkBounds(), expected, 2);

    // Centres are fractions of the picture's width and height: four near the corners, an eighth in
    // from the edges, and one in the middle for the ground colour.
    const struct {
        QPointF centre;
        QColor colour;
    } markers[] = {
        {{0.125, 0.125}, TestPagePicture::topLeft()},
        {{0.875, 0.125}, TestPagePicture::topRight()},
        {{0.125, 0.875}, TestPagePicture::bottomLeft()},
        {{0.875, 0.875}, TestPagePicture::bottomRight()},
        {{0.5, 0.5}, TestPagePicture::ground()},
    };
    // This is the whole picture before the cut. Fractions of the cut rectangle would point at the
    // wrong places when the right part is missing.
    const QRectF printedOnRaster(printedInches.topLeft() * PrintedPage::dpi,
                                 printedInches.size() * PrintedPage::dpi);
    int seen = 0;
    for (const auto &marker : markers) {
        const QPoint at(int(printedOnRaster.left() + marker.centre.x() * printedOnRaster.width()),
                        int(printedOnRaster.top() + marker.centre.y() * printedOnRaster.height()));
        // Points outside the printable area were cut away and cannot be looked at. The inset of 2
        // pixels also leaves out the border, where ink and paper may blend.
        if (!printable.adjusted(2, 2, -2, -2).contains(at))
            continue;
        ++seen;
        // The mask drops the alpha byte, so that the message shows six hexadecimal digits, padded
        // with zeros.
        QVERIFY2(nearColour(page.raster().pixel(at), marker.colour),
                 qPrintable(QStringLiteral("marker at %1,%2 is #%3")
                                .arg(at.x()).arg(at.y())
                                .arg(page.raster().pixel(at) & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
    // Keeps the test from passing with hardly a colour looked at. The 1100 pixel picture on A4
    // loses both right-hand markers and still shows three points.
    QVERIFY(seen >= 2);
}

// What reaches the spooler is a plain copy: a JPEG coding would smear single pixels and
// shift colours.
void TestPrintJob::spooledPictureKeepsEveryPixel()
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("No private CUPS server: CUPS_SERVER is not set");
    // A photograph's worth of detail, which Qt would rather code as JPEG.
    QImage picture(492, 692, QImage::Format_RGB32);
    // A fixed seed gives the same picture in each run.
    QRandomGenerator noise(14);
    // Red rises across, green rises down and blue is noise, so neighbouring pixels differ and a
    // lossy coding could not give them back exactly.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 255) / picture.width(), (y * 255) / picture.height(),
                                        int(noise.bounded(256))));
    picture.setPixel(100, 100, qRgb(0xff, 0xa5, 0x00)); // a single orange dot
    CurrentPrinter currentPrinter;
    PrintJob(currentPrinter, [&] { return TestPagePicture::printable(picture); }, PrintScale::poPrintToFit, 96).run();

    // document() is the file as sent, while waitForPdf() below gives what the spooler made of it.
    // The exact comparison needs the former.
    const SpooledJob job = SpooledJob::newest();
    QFile spooled(job.document());
    QVERIFY2(spooled.open(QIODevice::ReadOnly), qPrintable(spooled.fileName()));
    // PDF marks JPEG data with the DCTDecode filter, so the raw bytes can be searched without
    // parsing the file.
    QVERIFY(!spooled.readAll().contains("/DCTDecode"));
    const PrintedPage sent(spooled.fileName());
    // One entry means one image on the page, so the first image below is the whole picture.
    QCOMPARE(sent.imageCodings(), QStringList{QStringLiteral("image")});
    QCOMPARE(sent.firstImage(), picture);
    QFile::remove(job.waitForPdf(60000));
}

// The job goes to the spooler with the options Qt's own CUPS engine gives its jobs, so
// that what the printer dialogs and their properties choose reaches the printer.
void TestPrintJob::jobCarriesTheOptionsOfQtsOwnJobs()
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("No private CUPS server: CUPS_SERVER is not set");
    // Both printers go through this one function, so a difference between the jobs cannot come
    // from different choices.
    const auto choose = [](QPrinter &printer) {
        printer.setCopyCount(2);
        printer.setCollateCopies(true);
        printer.setDuplex(QPrinter::DuplexLongSide);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageSize(QPageSize(QPageSize::A5));
        CupsOptions::setValue(printer, QStringLiteral("job-priority"), QStringLiteral("70"));
        // With no name set, job-name is still compared below: both jobs must end up with the same
        // one.
        printer.setDocName(QString());
    };
    // A fixed list, because attributes such as the job's number differ between two jobs anyway.
    const QStringList compared{QStringLiteral("copies"), QStringLiteral("media"), QStringLiteral("sides"),
                               QStringLiteral("orientation-requested"), QStringLiteral("job-priority"),
                               QStringLiteral("multiple-document-handling"), QStringLiteral("Collate"),
                               QStringLiteral("job-name"), QStringLiteral("document-format"), QStringLiteral("landscape")};
    {
        // Nothing is drawn. At the end of the block the painter is destroyed before the printer,
        // which ends the print, so the job exists when the newest one is looked up.
        QPrinter qtsOwn(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        choose(qtsOwn);
        QPainter painter(&qtsOwn);
    }
    const SpooledJob byQt = SpooledJob::newest();
    CurrentPrinter currentPrinter;
    choose(currentPrinter.printer());
    PrintJob(currentPrinter, [] { return TestPagePicture::printable(TestPagePicture::make({10, 10})); },
             PrintScale::poPrintToFit, 96)
        .run();
    const SpooledJob byJob = SpooledJob::newest();
    // Without a second job the comparison below would set the first job against itself and pass.
    QVERIFY(byJob.id() != byQt.id());

    const QMap<QString, QString> expected = byQt.attributes(compared);
    // Two known values show that the choices reached Qt's own job; two empty maps would also be
    // equal.
    QCOMPARE(expected.value(QStringLiteral("copies")), QStringLiteral("2"));
    QCOMPARE(expected.value(QStringLiteral("job-priority")), QStringLiteral("70"));
    QCOMPARE(byJob.attributes(compared), expected);
    QFile::remove(byQt.waitForPdf(60000));
    QFile::remove(byJob.waitForPdf(60000));
}

void TestPrintJob::emptyPagePictureEndsJobWithEmptyPage()
{
    const QString output = m_work.filePath(QStringLiteral("empty.pdf"));
    CurrentPrinter currentPrinter;
    currentPrinter.adopt(pdfFilePrinter(output));

    PrintJob job(currentPrinter, [] { return TestPagePicture::printable(QImage()); }, PrintScale::poPrintToFit, 96);
    // A null picture is noticed after the job has opened the printer, so the failure still leaves
    // a finished file with one blank page, and the job must be closed all the same.
    QCOMPARE(failureMessageOf([&] { job.run(); }), QStringLiteral("Bitmap image is not valid"));
    QVERIFY(!currentPrinter.isJobOpen());

    const PrintedPage page(output);
    QCOMPARE(page.pageCount(), 1);
    QVERIFY(page.inkBounds().isEmpty());
}

void TestPrintJob::printerThatCannotBeOpenedFails()
{
    CurrentPrinter currentPrinter;
    // The folder does not exist, so the file cannot be created and painting cannot begin.
    currentPrinter.adopt(pdfFilePrinter(m_work.filePath(QStringLiteral("missing/folder.pdf"))));
    int captures = 0;
    PrintJob job = countingCaptures(currentPrinter, captures);
    // Has to be announced before the run. Qt Test also fails the test if the message does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QCOMPARE(failureMessageOf([&] { job.run(); }), QStringLiteral("Printer selected is not valid"));
    // The printer is opened before the picture is captured, so a failure to open costs no capture.
    QCOMPARE(captures, 0);
    QVERIFY(!currentPrinter.isJobOpen());
}

void TestPrintJob::secondJobWhileOneIsOpenFails()
{
    const QString output = m_work.filePath(QStringLiteral("never.pdf"));
    CurrentPrinter currentPrinter;
    currentPrinter.adopt(pdfFilePrinter(output));
    // Stands in for a job that is still running.
    currentPrinter.setJobOpen(true);
    int captures = 0;
    PrintJob job = countingCaptures(currentPrinter, captures);
    QCOMPARE(failureMessageOf([&] { job.run(); }), QStringLiteral("Printing in progress"));
    QCOMPARE(captures, 0);
    // The refused job must leave the flag alone, because it belongs to the job that set it. That
    // no file exists shows that the refusal comes before the printer is opened.
    QVERIFY(currentPrinter.isJobOpen());
    QVERIFY(!QFile::exists(output));
}

ALMAVERA_TEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"

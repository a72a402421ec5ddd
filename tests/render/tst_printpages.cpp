// SPDX-License-Identifier: GPL-3.0-or-later
#include "FarOffShare.h"
#include "FileContents.h"
#include "RendererProcess.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// The mean difference per channel of two pictures of one size, 0 … 255.
double meanDifference(const QImage &a, const QImage &b)
{
    // RGB32 makes each scan line a row of QRgb values, whatever the format of the picture. The
    // bounds come from the first picture, so the second must be of the same size.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            sum += std::abs(qRed(p[column]) - qRed(q[column])) + std::abs(qGreen(p[column]) - qGreen(q[column]))
                + std::abs(qBlue(p[column]) - qBlue(q[column]));
    }
    // Pictures that differ by 3 in red alone have a mean difference of 1.
    return sum / (3.0 * x.width() * x.height());
}

// Whether every object the cross-reference table names starts at its offset, and the
// table itself at startxref: poppler would quietly rebuild a broken table.
bool crossReferenceHolds(const QByteArray &pdf)
{
    // The search text is 10 characters long, so this is where the number after it begins. The last
    // occurrence counts, since a PDF is read from its end.
    const qsizetype startAt = pdf.lastIndexOf("startxref\n") + 10;
    const qsizetype table = pdf.mid(startAt, pdf.indexOf('\n', startAt) - startAt).trimmed().toLongLong();
    // The table must begin with object 0. These 7 characters are also what the next step skips to
    // reach the count.
    if (!pdf.mid(table).startsWith("xref\n0 "))
        return false;
    const qsizetype countAt = table + 7;
    const int count = pdf.mid(countAt, pdf.indexOf('\n', countAt) - countAt).toInt();
    const qsizetype entries = pdf.indexOf('\n', countAt) + 1;
    // Entry 0 is the head of the list of free objects and points to no object.
    for (int i = 1; i < count; ++i) {
        // An entry is 20 bytes: 10 digits of offset, a space, 5 digits of generation, a space, the
        // letter at index 17 and two bytes of line end. For entry 3 reading "0000000015 00000 n",
        // the file must have "3 0 obj" at byte 15. Free entries, marked f, are passed over.
        const QByteArray entry = pdf.mid(entries + 20 * i, 20);
        if (entry.at(17) == 'n' && !pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj\n"))
            return false;
    }
    // A table that names no object beyond 0, or whose count is not a number, does not hold.
    return count > 1;
}

// Gives the standard output of a poppler tool, or nothing if it fails or takes over 60 seconds.
// Callers need no separate check: an empty answer has no fonts, words or image rows, so their own
// comparisons fail. No working folder is set, so files are passed with their full path.
QByteArray judge(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// The picture types the renderer writes, by the extension that chooses them.
void addPictureTypeRows()
{
    // The extension is appended to an output name, and through it the renderer picks the type.
    QTest::addColumn<QString>("extension");
    QTest::newRow("BMP") << "bmp";
    QTest::newRow("PNG") << "png";
    QTest::newRow("JPEG") << "jpg";
}

} // namespace

// Pages for print: any resolution drawn anew, and a vector PDF page, checked against the
// 96-dpi page and by poppler's tools as outside judges.
class TestPrintPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Draws the photo that the picture tests share. Qt Test runs this before them, so m_photo is
    // set when they start.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Fine stripes and rings: detail that 420 x 280 pixels cannot hold.
        QImage photo(3000, 2000, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, 3000, 2000);
        gradient.setColorAt(0, QColor(20, 90, 160));
        gradient.setColorAt(1, QColor(240, 200, 40));
        painter.fillRect(photo.rect(), gradient);
        painter.setPen(QPen(Qt::white, 3));
        for (int x = 0; x < 3000; x += 12)
            painter.drawLine(x, 0, x + 600, 2000);
        for (int r = 40; r < 1000; r += 40)
            painter.drawEllipse(QPoint(1500, 1000), r, r);
        // Painting must be finished before the image is saved.
        painter.end();
        m_photo = m_dir.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(photo.save(m_photo, "JPG", 85));
    }

    void sameFileAt96_data() { addPictureTypeRows(); }

    // Asking for 96 dpi must change nothing, down to the last byte of the file.
    void sameFileAt96()
    {
        QFETCH(QString, extension);
        const QString plain = m_dir.filePath(QStringLiteral("plain.") + extension);
        const QString at96 = m_dir.filePath(QStringLiteral("at96.") + extension);
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2025"), QStringLiteral("--out=") + plain}), 0);
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2025"), QStringLiteral("--dpi=96"), QStringLiteral("--out=") + at96}), 0);
        // Two empty results would compare as equal, so one is checked for content first.
        QVERIFY(!fileContents(plain).isEmpty());
        QVERIFY(fileContents(plain) == fileContents(at96));
    }

    void resolutionInTheFile_data() { addPictureTypeRows(); }

    void resolutionInTheFile()
    {
        QFETCH(QString, extension);
        const QString out = m_dir.filePath(QStringLiteral("page300.") + extension);
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--dpi=300"), QStringLiteral("--out=") + out}), 0);
        const QByteArray file = fileContents(out);
        const QImage page(out);
        // Both sides end in a half, 1537.5 and 2162.5, and are rounded up.
        QCOMPARE(page.size(), QSize(1538, 2163)); // 492 x 692 at 300 / 96, rounded
        if (extension == QLatin1String("bmp")) {
            // A BMP keeps its resolution in pixels per metre, across at byte 38 and down at byte
            // 42, lowest byte first. 300 dots per inch are 300 / 0.0254, or 11811 per metre.
            QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 38), 11811);
            QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 42), 11811);
        } else if (extension == QLatin1String("png")) {
            QCOMPARE(page.dotsPerMeterX(), 11811);
            QCOMPARE(page.dotsPerMeterY(), 11811);
        } else {
            // The start marker, the segment marker and its length fill the first 6 bytes of a
            // JPEG. The name has a zero byte at its end, so its length of 5 is given. Two bytes of
            // version follow, then the unit at 13 and the two densities, highest byte first.
            QVERIFY(file.mid(6, 5) == QByteArray("JFIF\0", 5));
            QCOMPARE(int(file.at(13)), 1); // dots per inch
            QCOMPARE(qFromBigEndian<quint16>(file.constData() + 14), quint16(300));
            QCOMPARE(qFromBigEndian<quint16>(file.constData() + 16), quint16(300));
        }
    }

    // The same layout as the 96-dpi page, but drawn anew: reduced, the 300-dpi page is the
    // 96-dpi one; the 96-dpi one enlarged pixel by pixel is not the 300-dpi page.
    void drawnAnewAt300()
    {
        const QString at96 = m_dir.filePath(QStringLiteral("grid96.png"));
        const QString at300 = m_dir.filePath(QStringLiteral("grid300.png"));
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2025"), QStringLiteral("--out=") + at96}), 0);
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2025"), QStringLiteral("--dpi=300"), QStringLiteral("--out=") + at300}), 0);
        const QImage page96(at96);
        const QImage page300(at300);
        // The page panel, where text, lines and edges are.
        const QRect panel96(8, 323, 484, 345);
        // The same panel at 300 dpi: each number is the one above times 3.125, rounded, as 8 gives
        // 25 and 484 gives 1513.
        const QRect panel300(25, 1009, 1513, 1078);
        // Smooth scaling averages the finer pixels, much as a coarser drawing covers them. Text is
        // still drawn differently at each resolution, so the limit below allows some difference.
        const QImage reduced = page300.copy(panel300).scaled(panel96.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double layout = meanDifference(reduced, page96.copy(panel96));
        // Fast scaling repeats pixels and adds no detail, which is what a page merely enlarged
        // would look like.
        const QImage enlarged = page96.copy(panel96).scaled(panel300.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const double sharpness = farOffShare(enlarged, page300.copy(panel300));
        qInfo("reduced 300-dpi panel against the 96-dpi one: mean difference %.2f; "
              "96-dpi panel enlarged against the 300-dpi one: %.2f %% far off",
              layout, 100 * sharpness);
        QVERIFY(layout < 12);
        // If the 300-dpi page were only the enlarged one, hardly a pixel would be far off; more
        // than 1 % must be.
        QVERIFY(sharpness > 0.01);
    }

    // A stretched 3000 x 2000 photo at 300 dpi fills its 1313 x 875 frame with its own
    // detail, not with the 420 x 280 pixels the frame keeps for the screen.
    void photoFromItsOwnPixels()
    {
        const QString out = m_dir.filePath(QStringLiteral("photo300.png"));
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--picture=") + m_photo, QStringLiteral("--stretch"), QStringLiteral("--dpi=300"),
                         QStringLiteral("--out=") + out}),
                 0);
        const QImage page(out);
        // Stays at least 5 pixels clear of the frame's edges, where its border or a rounded half
        // pixel would disturb the comparison.
        const QRect inside(130, 118, 1300, 860); // inside the frame at (125, 112.5), 1313 x 875
        const QImage photo(m_photo);
        // The photo is scaled to the size of the frame, and the rectangle moved from page to frame
        // coordinates: (130, 118) becomes (5, 6).
        const QImage fullDetail = photo.scaled(1313, 875, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .copy(inside.translated(-125, -112));
        // The counterexample: reduced to the screen's pixels first, then enlarged, so the fine
        // stripes are lost.
        const QImage screenPixels = photo.scaled(420, 280, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                        .scaled(1313, 875, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                        .copy(inside.translated(-125, -112));
        const double own = meanDifference(page.copy(inside), fullDetail);
        const double screen = meanDifference(page.copy(inside), screenPixels);
        qInfo("frame against the photo's own pixels: %.2f, against the screen's pixels: %.2f", own, screen);
        // A ratio, not a fixed limit: the page must be more than twice as close to the full detail
        // as to the screen's pixels.
        QVERIFY(screen > 2 * own);
    }

    void pdfPage()
    {
        const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
        if (pdffonts.isEmpty())
            QSKIP("poppler-utils is not installed");
        const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
        const QString at96 = m_dir.filePath(QStringLiteral("page96.png"));
        // Shared by both runs, so the PDF and the PNG differ only in the kind of output.
        const QStringList settings{QStringLiteral("--year=2025"), QStringLiteral("--picture=") + m_photo, QStringLiteral("--stretch")};
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + pdf), 0);
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + at96), 0);
        // The photo may enter the PDF at about its own file size; 300 KiB are left for fonts, text
        // and the rest.
        QVERIFY(QFileInfo(pdf).size() <= QFileInfo(m_photo).size() + 300 * 1024);

        // The first two lines are titles and a rule.
        const QList<QByteArray> fonts = judge(pdffonts, {pdf}).split('\n').mid(2);
        int embedded = 0;
        for (const QByteArray &line : fonts) {
            if (line.trimmed().isEmpty())
                continue;
            QVERIFY2(line.contains(" yes "), line.constData());
            ++embedded;
        }
        // Without any font the loop would pass with nothing checked, as it would if text were
        // drawn as outlines.
        QVERIFY(embedded > 0);

        // The dash sends the text to standard output. It is found only if the PDF maps its glyphs
        // back to characters.
        const QString text = QString::fromUtf8(judge(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
        for (const char *word : {"2025", "Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
                                 "Settembre", "Ottobre", "Novembre", "Dicembre"})
            QVERIFY2(text.contains(QLatin1String(word)), word);

        const QString raster = m_dir.filePath(QStringLiteral("raster"));
        // With -singlefile the tool adds just .png to the name, without a page number.
        judge(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdf, raster});
        const QImage rasterised(raster + QStringLiteral(".png"));
        const QImage page(at96);
        // The page is 369 x 519 points, which at 96 dpi gives 492 x 692 pixels. The sizes must
        // agree before parts are compared.
        QCOMPARE(rasterised.size(), page.size());
        // Outside the photo, which the 96-dpi page shows without smoothing.
        const QRect panel(0, 320, 492, 372);
        const double farOff = farOffShare(rasterised.copy(panel), page.copy(panel));
        qInfo("PDF page at 96 dpi against the 96-dpi page: %.2f %% of the pixels far off", 100 * farOff);
        // Poppler and Qt smooth edges differently, so up to 3 % of the pixels may be far off.
        QVERIFY(farOff < 0.03);
    }

    // The picture is embedded once, at its own pixel size: a JPEG with its own data, not a
    // second JPEG generation; a BMP without loss.
    void pdfPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QByteArray>("listed"); // pdfimages -list: width, height, colour, components, bits, coding
        QTest::addColumn<bool>("ownData");
        QTest::newRow("colour JPEG, stretched") << "photo.jpg" << QByteArray("3000 2000 rgb 3 8 jpeg") << true;
        // Grey must stay one component; a detour through colour would list rgb and 3.
        QTest::newRow("grey JPEG, own size") << "grey.jpg" << QByteArray("500 330 gray 1 8 jpeg") << true;
        QTest::newRow("BMP, own size") << "small.bmp" << QByteArray("500 330 rgb 3 8 image") << false;
    }

    void pdfPicture()
    {
        QFETCH(QString, picture);
        QFETCH(QByteArray, listed);
        QFETCH(bool, ownData);
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            QSKIP("poppler-utils is not installed");
        const QString file = m_dir.filePath(picture);
        // photo.jpg comes from initTestCase; the two small pictures are made from it when their
        // row first needs them.
        if (!QFileInfo::exists(file)) {
            QImage small = QImage(m_photo).scaled(500, 330);
            QVERIFY(picture.endsWith(QLatin1String(".bmp")) ? small.save(file, "BMP")
                                                              : small.convertToFormat(QImage::Format_Grayscale8).save(file, "JPG"));
        }
        const QString pdf = m_dir.filePath(QStringLiteral("picture.pdf"));
        QStringList arguments{QStringLiteral("--picture=") + file, QStringLiteral("--out=") + pdf};
        if (picture == QLatin1String("photo.jpg"))
            arguments << QStringLiteral("--stretch");
        QCOMPARE(RendererProcess::exitCodeOf(arguments), 0);
        // An image stream whose length changed without the table being adjusted would move every
        // later object off its offset.
        QVERIFY(crossReferenceHolds(fileContents(pdf)));
        const QList<QByteArray> images = judge(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n').mid(2);
        QCOMPARE(images.size(), 2); // one image and the final empty line
        // Columns 3 to 8 of the row, from width to coding, joined by single spaces as in the test
        // data.
        QCOMPARE(images.first().simplified().split(' ').mid(3, 6).join(' '), listed);
        const QString extracted = m_dir.filePath(QStringLiteral("extracted"));
        // With -j a JPEG stream is written out unchanged as .jpg, so equal bytes show that the
        // photo was not coded again. The BMP is not stored as JPEG, so no equal file is expected.
        judge(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, extracted});
        QCOMPARE(fileContents(extracted + QStringLiteral("-000.jpg")) == fileContents(file), ownData);
    }

    void pdfOnPaper_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("pageSize");
        // 492 x 692 pixels at 96 per inch are 369 x 519 points at 72 per inch.
        QTest::newRow("own size") << QStringList{} << QByteArray("369 x 519 pts");
        QTest::newRow("A4") << QStringList{"--paper=A4"} << QByteArray("595 x 842 pts (A4)");
        // The paper name is given in small letters here, so this row covers that spelling along
        // with the swapped sides.
        QTest::newRow("A4 landscape") << QStringList{"--paper=a4", "--landscape-paper"} << QByteArray("842 x 595 pts (A4)");
        QTest::newRow("Letter") << QStringList{"--paper=Letter"} << QByteArray("612 x 792 pts (letter)");
    }

    void pdfOnPaper()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, pageSize);
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils is not installed");
        const QString pdf = m_dir.filePath(QStringLiteral("paper.pdf"));
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(arguments) << QStringLiteral("--out=") + pdf), 0);
        const QByteArray info = judge(QStringLiteral("pdfinfo"), {pdf});
        // The spaces after the label are pdfinfo's own padding and must match exactly.
        QVERIFY2(info.contains("Page size:       " + pageSize), info.constData());
    }

private:
    QTemporaryDir m_dir;
    // Full path of the photo drawn in initTestCase; the tests only read it.
    QString m_photo;
};

ALMAVERA_TEST_MAIN(TestPrintPages)
#include "tst_printpages.moc"

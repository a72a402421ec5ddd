// SPDX-License-Identifier: GPL-3.0-or-later
#include "RendererProcess.h"
#include "TestMain.h"

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Runs the first item of the command as the program and the rest as its arguments, so the list
// must not be empty. No shell lies between, which is why brackets and the like reach convert
// unquoted.
bool run(const QStringList &command, const QString &folder, QByteArray *output = nullptr)
{
    QProcess process;
    // The commands name their files without a path, so they read and write in this folder.
    process.setWorkingDirectory(folder);
    process.start(command.first(), command.mid(1));
    // A program that could not start or that takes longer than 60 seconds fails at
    // waitForFinished; a crash is told apart from an exit code by exitStatus.
    const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    // The output is handed over after a failure too, so callers look at the result before they use
    // it.
    if (output)
        *output = process.readAllStandardOutput();
    if (!ran)
        qWarning().noquote() << command.join(QLatin1Char(' ')) << process.readAllStandardError();
    return ran;
}

// The peak signal-to-noise ratio of b against a over their colour channels, in dB; the
// largest difference of one channel goes to largest.
double psnr(const QImage &a, const QImage &b, int *largest)
{
    // In RGB32 each pixel is one QRgb, which the casts of the scan lines below rely on. The loops
    // take their bounds from the left picture alone, so both must have the same size; the caller
    // compares the sizes first.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    *largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            for (const int d : {qRed(l[x]) - qRed(r[x]), qGreen(l[x]) - qGreen(r[x]), qBlue(l[x]) - qBlue(r[x])}) {
                // The sum is a double because an int could overflow: 300 x 200 pixels of 3
                // channels, each off by 255, give about 11.7 thousand million.
                squares += double(d) * d;
                *largest = std::max(*largest, std::abs(d));
            }
        }
    }
    // The mean is taken per channel value, not per pixel, hence the factor 3.
    const double mean = squares / (3.0 * left.width() * left.height());
    // Equal pictures would divide by zero, so they count as infinitely good. A mean square of 6.5
    // gives 10 * log10(65025 / 6.5), about 40 dB, the limit that the lossy formats are held to;
    // that is a typical error of 2.5 levels per channel.
    return mean == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mean);
}

} // namespace

// Makes photos of many formats with command line tools, has the renderer put each into a PDF, and
// judges the PDF from outside: by pdfimages for what is embedded, and by file size for what it
// costs. Each test takes its rows from the function of the same name ending in _data. The rows
// share one temporary folder, and the source pictures made in initTestCase must exist before the
// first row of photoGoesIntoThePdf runs.
class TestPdfPhotoFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void photoGoesIntoThePdf_data();
    void photoGoesIntoThePdf();
    void pdfStaysWithinThreeTimesThePhoto_data();
    void pdfStaysWithinThreeTimesThePhoto();

private:
    // Shared by all rows and removed with the test object. Rows reuse names such as page.pdf, so
    // each row overwrites what the one before left.
    QTemporaryDir m_dir;
};

// Qt Test calls this before the other slots; a skip or failure here keeps all of them from
// running.
void TestPdfPhotoFormats::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The tools are looked for before any of them is used, so that a machine without one skips the
    // tests instead of failing them.
    for (const char *tool : {"convert", "heif-enc", "cwebp", "cjxl", "pdfimages"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 makes the fixtures or reads the PDF").arg(QLatin1String(tool))));
    }
    // Detail of a photograph's kind, which lossy coding must keep.
    QVERIFY(run({QStringLiteral("convert"), QStringLiteral("-size"), QStringLiteral("300x200"), QStringLiteral("-seed"),
                 QStringLiteral("3"), QStringLiteral("plasma:fractal"), QStringLiteral("-blur"), QStringLiteral("0x1"),
                 QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("PNG24:photo.png")},
                m_dir.path()));
    // With alpha off, CopyOpacity takes the brightness of the gradient as the opacity: the top row
    // is opaque, the bottom row fully transparent, with partial values between. PNG32 keeps the
    // alpha channel in the file.
    QVERIFY(run({QStringLiteral("convert"), QStringLiteral("photo.png"), QStringLiteral("("), QStringLiteral("-size"),
                 QStringLiteral("300x200"), QStringLiteral("gradient:white-black"), QStringLiteral(")"), QStringLiteral("-alpha"),
                 QStringLiteral("off"), QStringLiteral("-compose"), QStringLiteral("CopyOpacity"), QStringLiteral("-composite"),
                 QStringLiteral("PNG32:alpha.png")},
                m_dir.path()));
}

// A photo of each format goes into the PDF once: a picture coded without loss as its
// pixels, without loss; one a lossy codec made as JPEG, within a viewer's reach of its
// pixels (a PSNR of 40 dB and more). Transparency goes in as the image's soft mask.
void TestPdfPhotoFormats::photoGoesIntoThePdf_data()
{
    QTest::addColumn<QString>("file");
    // The command that makes the file; empty where initTestCase has already made it.
    QTest::addColumn<QStringList>("makeFile");
    // The coding as pdfimages names it in its list: jpeg for JPEG data, image for pixels stored
    // without loss.
    QTest::addColumn<QByteArray>("coding");
    QTest::addColumn<bool>("transparent");

    const QString heifEnc = QStringLiteral("heif-enc");
    const QString q = QStringLiteral("-q");
    QTest::newRow("heic") << "photo.heic" << QStringList{heifEnc, q, QStringLiteral("80"), QStringLiteral("-o"), QStringLiteral("photo.heic"), QStringLiteral("photo.png")} << QByteArray("jpeg") << false;
    QTest::newRow("avif") << "photo.avif" << QStringList{heifEnc, QStringLiteral("-A"), q, QStringLiteral("70"), QStringLiteral("-o"), QStringLiteral("photo.avif"), QStringLiteral("photo.png")} << QByteArray("jpeg") << false;
    QTest::newRow("heic with transparency") << "alpha.heic" << QStringList{heifEnc, q, QStringLiteral("80"), QStringLiteral("-o"), QStringLiteral("alpha.heic"), QStringLiteral("alpha.png")} << QByteArray("jpeg") << true;
    QTest::newRow("lossy webp") << "photo.webp" << QStringList{QStringLiteral("cwebp"), QStringLiteral("-quiet"), QStringLiteral("photo.png"), QStringLiteral("-o"), QStringLiteral("photo.webp")} << QByteArray("jpeg") << false;
    QTest::newRow("lossless webp") << "lossless.webp" << QStringList{QStringLiteral("cwebp"), QStringLiteral("-quiet"), QStringLiteral("-lossless"), QStringLiteral("photo.png"), QStringLiteral("-o"), QStringLiteral("lossless.webp")} << QByteArray("image") << false;
    QTest::newRow("lossy jxl") << "photo.jxl" << QStringList{QStringLiteral("cjxl"), QStringLiteral("--quiet"), QStringLiteral("photo.png"), QStringLiteral("photo.jxl")} << QByteArray("jpeg") << false;
    // A distance of 0 makes cjxl code without loss; the row before leaves it at its lossy default.
    QTest::newRow("lossless jxl") << "lossless.jxl" << QStringList{QStringLiteral("cjxl"), QStringLiteral("--quiet"), QStringLiteral("-d"), QStringLiteral("0"), QStringLiteral("photo.png"), QStringLiteral("lossless.jxl")} << QByteArray("image") << false;
    QTest::newRow("png") << "photo.png" << QStringList() << QByteArray("image") << false;
    QTest::newRow("png with transparency") << "alpha.png" << QStringList() << QByteArray("image") << true;
    QTest::newRow("tiff") << "photo.tiff" << QStringList{QStringLiteral("convert"), QStringLiteral("photo.png"), QStringLiteral("photo.tiff")} << QByteArray("image") << false;
    QTest::newRow("jpeg-compressed tiff") << "jpeg.tiff" << QStringList{QStringLiteral("convert"), QStringLiteral("photo.png"), QStringLiteral("-compress"), QStringLiteral("jpeg"), QStringLiteral("jpeg.tiff")} << QByteArray("jpeg") << false;
}

void TestPdfPhotoFormats::photoGoesIntoThePdf()
{
    QFETCH(QString, file);
    QFETCH(QStringList, makeFile);
    QFETCH(QByteArray, coding);
    QFETCH(bool, transparent);
    // run() takes the first item of its list, so an empty command must not reach it.
    if (!makeFile.isEmpty())
        QVERIFY(run(makeFile, m_dir.path()));
    const QString photo = m_dir.filePath(file);
    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
    QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2030"), QStringLiteral("--picture=") + photo,
                                          QStringLiteral("--out=") + pdf}),
             0);

    QByteArray listing;
    QVERIFY(run({QStringLiteral("pdfimages"), QStringLiteral("-list"), pdf}, m_dir.path(), &listing));
    // page num type width height color comp bpc enc interp object ID ...
    QList<QList<QByteArray>> images;
    // The first two lines are the column titles and a rule. The columns are padded with spaces,
    // which simplified() reduces to one each, so that index 2 is the type, 3 the width and 8 the
    // coding.
    for (const QByteArray &line : listing.split('\n').mid(2)) {
        if (!line.trimmed().isEmpty())
            images.append(line.simplified().split(' '));
    }
    // pdfimages lists a soft mask as an image of its own, after the picture it belongs to. The
    // count is checked before the rows are indexed.
    QCOMPARE(images.size(), transparent ? 2 : 1);
    QCOMPARE(images[0][2], QByteArray("image"));
    // The full width of the source shows that the picture was not scaled to its place on the page.
    QCOMPARE(images[0][3].toInt(), 300);
    QCOMPARE(images[0][8], coding);
    if (transparent)
        QCOMPARE(images[1][2], QByteArray("smask"));

    // Writes the images in the order of the list, as extracted-000.png and, with a mask,
    // extracted-001.png.
    QVERIFY(run({QStringLiteral("pdfimages"), QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), pdf,
                 QStringLiteral("extracted")},
                m_dir.path()));
    const QImage embedded(m_dir.filePath(QStringLiteral("extracted-000.png")));
    // The reference is the coded file read back, not photo.png, so the loss of the format's own
    // codec does not count against the PDF.
    QImage read = PictureFile::read(ExtensionRule::choiceFor(photo), false);
    QCOMPARE(embedded.size(), read.size());
    if (transparent) {
        // The colours are those under the mask; the mask is the picture's alpha.
        const QImage mask(m_dir.filePath(QStringLiteral("extracted-001.png")));
        // Alpha8 has one byte per pixel, so byte x of a scan line is the alpha of pixel x.
        QImage alpha = read.convertToFormat(QImage::Format_RGBA8888).convertToFormat(QImage::Format_Alpha8);
        int largestAlpha = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                largestAlpha = std::max(largestAlpha, std::abs(qGray(mask.pixel(x, y)) - alpha.constScanLine(y)[x]));
        // The mask must be exact even where the colours are coded as JPEG.
        QCOMPARE(largestAlpha, 0);
        read = read.convertToFormat(QImage::Format_RGBA8888);
        // Only the name of the format changes, not the bytes: the colours under transparent parts
        // stay as they are, not multiplied by the alpha, and can be compared with the embedded
        // ones.
        read.reinterpretAsFormat(QImage::Format_RGBX8888);
    }
    int largest = 0;
    const double ratio = psnr(read, embedded, &largest);
    if (coding == "image")
        QVERIFY2(largest == 0, qPrintable(QStringLiteral("differs by %1").arg(largest)));
    else
        QVERIFY2(ratio >= 40, qPrintable(QStringLiteral("PSNR %1 dB, largest difference %2").arg(ratio).arg(largest)));
}

// However small a lossy codec made the photo, its PDF stays within three times the
// photo file's size beside the page without a picture; at a few hundred pixels such
// files are a fifth of the size that Qt's writer's own JPEG coding gives them.
void TestPdfPhotoFormats::pdfStaysWithinThreeTimesThePhoto_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("makeFile");

    const QString heifEnc = QStringLiteral("heif-enc");
    const QString q = QStringLiteral("-q");
    QTest::newRow("heic") << "small.heic" << QStringList{heifEnc, q, QStringLiteral("50"), QStringLiteral("-o"), QStringLiteral("small.heic"), QStringLiteral("large.png")};
    QTest::newRow("avif") << "small.avif" << QStringList{heifEnc, QStringLiteral("-A"), q, QStringLiteral("60"), QStringLiteral("-o"), QStringLiteral("small.avif"), QStringLiteral("large.png")};
    // For cwebp, too, -q sets the quality, so the constant serves both encoders.
    QTest::newRow("lossy webp") << "small.webp" << QStringList{QStringLiteral("cwebp"), QStringLiteral("-quiet"), q, QStringLiteral("75"), QStringLiteral("large.png"), QStringLiteral("-o"), QStringLiteral("small.webp")};
    QTest::newRow("jpeg-compressed tiff") << "small.tiff" << QStringList{QStringLiteral("convert"), QStringLiteral("large.png"), QStringLiteral("-compress"), QStringLiteral("jpeg"), QStringLiteral("-quality"), QStringLiteral("60"), QStringLiteral("small.tiff")};
    // The soft mask counts in the budget too.
    QTest::newRow("lossy webp with transparency") << "small-alpha.webp" << QStringList{QStringLiteral("cwebp"), QStringLiteral("-quiet"), q, QStringLiteral("75"), QStringLiteral("large-alpha.png"), QStringLiteral("-o"), QStringLiteral("small-alpha.webp")};
    QTest::newRow("avif with transparency") << "small-alpha.avif" << QStringList{heifEnc, QStringLiteral("-A"), q, QStringLiteral("60"), QStringLiteral("-o"), QStringLiteral("small-alpha.avif"), QStringLiteral("large-alpha.png")};
}

void TestPdfPhotoFormats::pdfStaysWithinThreeTimesThePhoto()
{
    QFETCH(QString, file);
    QFETCH(QStringList, makeFile);
    // The fixed seed gives each row the same picture, although it is made anew every time.
    QVERIFY(run({QStringLiteral("convert"), QStringLiteral("-size"), QStringLiteral("600x400"), QStringLiteral("-seed"),
                 QStringLiteral("5"), QStringLiteral("plasma:fractal"), QStringLiteral("-blur"), QStringLiteral("0x2"),
                 QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("PNG24:large.png")},
                m_dir.path()));
    // Opaque in the middle and fading towards the corners, so the mask has many levels to store.
    QVERIFY(run({QStringLiteral("convert"), QStringLiteral("large.png"), QStringLiteral("("), QStringLiteral("-size"),
                 QStringLiteral("600x400"), QStringLiteral("radial-gradient:white-black"), QStringLiteral(")"),
                 QStringLiteral("-alpha"), QStringLiteral("off"), QStringLiteral("-compose"), QStringLiteral("CopyOpacity"),
                 QStringLiteral("-composite"), QStringLiteral("PNG32:large-alpha.png")},
                m_dir.path()));
    // The encoders read the two PNG files, so this comes after them.
    QVERIFY(run(makeFile, m_dir.path()));
    const QString emptyPdf = m_dir.filePath(QStringLiteral("empty.pdf"));
    const QString pdf = m_dir.filePath(QStringLiteral("small.pdf"));
    // The page without a picture, of the same year, measures what text and fonts cost.
    QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2030"), QStringLiteral("--out=") + emptyPdf}), 0);
    QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2030"), QStringLiteral("--stretch"),
                                          QStringLiteral("--picture=") + m_dir.filePath(file),
                                          QStringLiteral("--out=") + pdf}),
             0);
    const qint64 photoSize = QFileInfo(m_dir.filePath(file)).size();
    const qint64 emptySize = QFileInfo(emptyPdf).size();
    const qint64 pdfSize = QFileInfo(pdf).size();
    // A photo of 4000 bytes and an empty page of 20000 allow a PDF of 32000 bytes.
    QVERIFY2(pdfSize <= 3 * photoSize + emptySize,
             qPrintable(QStringLiteral("a photo of %1 bytes gives %2 bytes; the empty page has %3")
                            .arg(photoSize)
                            .arg(pdfSize)
                            .arg(emptySize)));
}

ALMAVERA_TEST_MAIN(TestPdfPhotoFormats)
#include "tst_pdfphotoformats.moc"

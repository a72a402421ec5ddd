#include "FileContents.h"
#include "PhotoJpeg.h"
#include "FarOffShare.h"
#include "RendererProcess.h"
#include "TestMain.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct Judgement
{
    int exitCode = -1;
    QByteArray output; // standard output and error together
};

Judgement judge(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Judgement judgement;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        judgement.exitCode = process.exitCode();
    judgement.output = process.readAll();
    return judgement;
}

bool judgesInstalled()
{
    for (const char *program : {"qpdf", "gs", "mutool", "pdftoppm", "pdfimages", "pdftotext", "cjpeg"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return false;
    }
    return true;
}

// A smooth picture with a bright corner (top left) and a dark one (bottom right), so
// that a picture drawn turned or empty is told from the right one.
QImage testPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(250, 230, 60));
    gradient.setColorAt(1, QColor(20, 40, 150));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

} // namespace

// The PDF page against the print shop's judges, for every kind of picture the renderer
// takes: each file passes qpdf, Ghostscript and mupdf and looks like the PNG page; a
// JPEG that PDF readers decode whole goes in as its own bytes, another JPEG decoded and
// coded anew, a BMP as its pixels without loss; nothing of a photo's metadata or of
// what follows its picture reaches any page; the same inputs give the same bytes; no
// caption text under a photo.
class TestPdfPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (!judgesInstalled())
            QSKIP("qpdf, ghostscript, mupdf-tools, poppler-utils or libjpeg-turbo-progs is not installed");
        const QString source = m_dir.filePath(QStringLiteral("source.ppm"));
        QVERIFY(testPicture(QSize(200, 150)).save(source, "PPM"));
        const QList<QStringList> jpegs{
            {"baseline.jpg", "-quality", "90"},
            {"progressive.jpg", "-progressive"},
            {"grey.jpg", "-grayscale"},
            {"arithmetic.jpg", "-arithmetic"},
            {"restarts.jpg", "-restart", "1"},
            {"rgb.jpg", "-rgb"}, // with an Adobe marker that says so
        };
        for (const QStringList &jpeg : jpegs) {
            QStringList arguments = jpeg.mid(1);
            arguments << QStringLiteral("-outfile") << m_dir.filePath(jpeg.first()) << source;
            QCOMPARE(judge(QStringLiteral("cjpeg"), arguments).exitCode, 0);
        }
        // Cut in the middle of its coded data: insertion decodes what there is and the
        // library fills the rest.
        QFile cut(m_dir.filePath(QStringLiteral("truncated.jpg")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(fileContents(m_dir.filePath(QStringLiteral("baseline.jpg"))).chopped(1500));
        cut.close();
        const QImage picture = testPicture(QSize(200, 150));
        QVERIFY(picture.convertToFormat(QImage::Format_RGB888).save(m_dir.filePath(QStringLiteral("colour.bmp")), "BMP"));
        QVERIFY(picture.convertToFormat(QImage::Format_Indexed8).save(m_dir.filePath(QStringLiteral("palette.bmp")), "BMP"));
        QVERIFY(picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(m_dir.filePath(QStringLiteral("mono.bmp")), "BMP"));
    }

    void everyKindOfPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<QByteArray>("coding"); // pdfimages -list: colour, components, bits, coding
        QTest::addColumn<bool>("ownBytes");
        QTest::newRow("baseline JPEG") << "baseline.jpg" << false << QByteArray("rgb 3 8 jpeg") << true;
        QTest::newRow("baseline JPEG, stretched") << "baseline.jpg" << true << QByteArray("rgb 3 8 jpeg") << true;
        QTest::newRow("progressive JPEG") << "progressive.jpg" << false << QByteArray("rgb 3 8 jpeg") << true;
        QTest::newRow("grey JPEG, stretched") << "grey.jpg" << true << QByteArray("gray 1 8 jpeg") << true;
        QTest::newRow("JPEG with restarts") << "restarts.jpg" << false << QByteArray("rgb 3 8 jpeg") << true;
        QTest::newRow("RGB JPEG") << "rgb.jpg" << false << QByteArray("rgb 3 8 jpeg") << true;
        QTest::newRow("arithmetic JPEG") << "arithmetic.jpg" << false << QByteArray("rgb 3 8 jpeg") << false;
        QTest::newRow("arithmetic JPEG, stretched") << "arithmetic.jpg" << true << QByteArray("rgb 3 8 jpeg") << false;
        QTest::newRow("truncated JPEG") << "truncated.jpg" << false << QByteArray("rgb 3 8 jpeg") << false;
        QTest::newRow("colour BMP") << "colour.bmp" << false << QByteArray("rgb 3 8 image") << false;
        QTest::newRow("palette BMP, stretched") << "palette.bmp" << true << QByteArray("rgb 3 8 image") << false;
        QTest::newRow("two-colour BMP") << "mono.bmp" << false << QByteArray("rgb 3 8 image") << false;
    }

    void everyKindOfPicture()
    {
        QFETCH(QString, picture);
        QFETCH(bool, stretch);
        QFETCH(QByteArray, coding);
        QFETCH(bool, ownBytes);
        const QString file = m_dir.filePath(picture);
        QStringList settings{QStringLiteral("--year=2027"), QStringLiteral("--picture=") + file};
        if (stretch)
            settings << QStringLiteral("--stretch");
        const QString pdf = m_dir.filePath(QStringLiteral("kind.pdf"));
        const QString png = m_dir.filePath(QStringLiteral("kind.png"));
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + pdf), 0);
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + png), 0);

        const Judgement qpdf = judge(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY2(qpdf.exitCode == 0, qpdf.output.constData());
        const Judgement gs = judge(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                                         QStringLiteral("-dSAFER"), QStringLiteral("-dPDFSTOPONERROR"),
                                                         QStringLiteral("-sDEVICE=nullpage"), pdf});
        QVERIFY2(gs.exitCode == 0 && gs.output.trimmed().isEmpty(), gs.output.constData());
        const Judgement mutool = judge(QStringLiteral("mutool"), {QStringLiteral("clean"), pdf, m_dir.filePath(QStringLiteral("clean.pdf"))});
        QVERIFY2(mutool.exitCode == 0 && mutool.output.trimmed().isEmpty(), mutool.output.constData());

        const QList<QByteArray> images = judge(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).output.split('\n').mid(2);
        QCOMPARE(images.size(), 2); // one image and the final empty line
        QCOMPARE(images.first().simplified().split(' ').mid(5, 4).join(' '), coding);
        const QString extracted = m_dir.filePath(QStringLiteral("extracted"));
        judge(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, extracted});
        QCOMPARE(fileContents(extracted + QStringLiteral("-000.jpg")) == fileContents(file), ownBytes);

        // Every rasteriser shows the PNG page's picture in the frame.
        const QImage page(png);
        const QRect frame = QRect(40, 36, 420, 280).adjusted(2, 2, -2, -2);
        for (const QString &rasteriser : {QStringLiteral("pdftoppm"), QStringLiteral("gs"), QStringLiteral("mutool")}) {
            const QImage shown = rasterised(rasteriser, pdf);
            QCOMPARE(shown.size(), page.size());
            const double farOff = farOffShare(shown.copy(frame), page.copy(frame));
            QVERIFY2(farOff < 0.02, qPrintable(QStringLiteral("%1: %2 %").arg(rasteriser).arg(100 * farOff)));
        }
    }

    // A phone's photo tells where it was taken, by whom, with a thumbnail, and carries
    // more pictures and a video after its own: none of it reaches a page of any kind.
    // The PDF holds the primary image with its profile, which decodes as the file does.
    void nothingElseOfThePhoto_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("cut"); // the photo cut short, so decoded and coded anew
        QTest::newRow("PDF page") << "phone.pdf" << false;
        QTest::newRow("PDF page of the photo cut short") << "phone.pdf" << true;
        QTest::newRow("PNG picture") << "phone.png" << false;
        QTest::newRow("BMP picture") << "phone.bmp" << false;
        QTest::newRow("JPEG picture") << "phone.jpg" << false;
    }

    void nothingElseOfThePhoto()
    {
        QFETCH(QString, out);
        QFETCH(bool, cut);
        const QByteArray adobe = fileContents(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
        if (adobe.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
            QSKIP("colord-data or exiftool is not installed");
        const QString photo = m_dir.filePath(QStringLiteral("phone-photo.jpg"));
        QFile::remove(photo);
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("baseline.jpg")), photo));
        const Judgement tagged = judge(QStringLiteral("exiftool"),
                                       {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-GPSLatitude=43.4667"),
                                        QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-GPSLongitude=11.8833"),
                                        QStringLiteral("-GPSLongitudeRef=E"), QStringLiteral("-Artist=") + secret,
                                        QStringLiteral("-XMP-dc:Description=") + secret, QStringLiteral("-Comment=") + secret,
                                        QStringLiteral("-ThumbnailImage<=") + m_dir.filePath(QStringLiteral("grey.jpg")), photo});
        QVERIFY2(tagged.exitCode == 0, tagged.output.constData());
        QByteArray file = PhotoJpeg::withIccProfile(fileContents(photo), adobe);
        const qsizetype pictureEnd = file.size();
        // A second picture, as a gain map or a multi-picture file's, and a motion photo's video.
        file += fileContents(photo) + QByteArray("\0\0\0\x18" "ftypmp42", 12) + secret.toLatin1();
        if (cut)
            file.chop(file.size() - pictureEnd + 1500);
        QFile written(photo);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(file);
        written.close();
        QVERIFY(judge(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-GPSPosition"), photo}).output.contains("43 deg 28'"));

        const QString page = m_dir.filePath(out);
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--picture=") + photo, QStringLiteral("--out=") + page}), 0);
        QByteArray content = fileContents(page);
        const bool pdf = out.endsWith(QLatin1String(".pdf"));
        if (pdf) {
            // Every stream as it reads, not as it is compressed.
            const QString plain = m_dir.filePath(QStringLiteral("uncompressed.pdf"));
            QCOMPARE(judge(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"), page, plain}).exitCode, 0);
            content = fileContents(plain);
        }
        QVERIFY(!content.isEmpty());
        QVERIFY(!content.contains(secret.toLatin1()));
        QVERIFY(!content.contains(QByteArray("Exif\0\0", 6)));
        QVERIFY(!content.contains("ftypmp42"));
        if (!pdf)
            return;

        const QList<QByteArray> images = judge(QStringLiteral("pdfimages"), {QStringLiteral("-list"), page}).output.split('\n').mid(2);
        QCOMPARE(images.size(), 2);
        QCOMPARE(images.first().simplified().split(' ').mid(5, 4).join(' '), cut ? QByteArray("rgb 3 8 jpeg") : QByteArray("icc 3 8 jpeg"));
        const QString extracted = m_dir.filePath(QStringLiteral("phone"));
        judge(QStringLiteral("pdfimages"), {QStringLiteral("-j"), page, extracted});
        const QString image = extracted + QStringLiteral("-000.jpg");
        const QByteArray shown = fileContents(image);
        QVERIFY(shown.endsWith("\xFF\xD9"));
        QVERIFY(shown.size() < pictureEnd);
        QCOMPARE(judge(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-GPSPosition"), image}).output, QByteArray());
        const QByteArray tags = judge(QStringLiteral("exiftool"), {QStringLiteral("-s"), QStringLiteral("-a"), QStringLiteral("-G0"), image}).output;
        for (const char *group : {"[EXIF]", "[XMP]", "[MPF]", "[Photoshop]"})
            QVERIFY2(!tags.contains(group), tags.constData());
        QVERIFY2(!tags.contains("Comment") && !tags.contains("Thumbnail"), tags.constData());
        if (!cut) {
            QVERIFY2(tags.contains("[ICC_Profile]"), tags.constData());
            // The primary image decodes to the file's own picture's numbers.
            QImage primary(image);
            primary.setColorSpace(QColorSpace());
            QCOMPARE(primary, QImage(m_dir.filePath(QStringLiteral("baseline.jpg"))));
        }
    }

    // A JPEG that goes in decoded keeps the PDF within three times the photo's size
    // beyond the page without it, as its own bytes would.
    void decodedJpegSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cut short") << "cut";
        QTest::newRow("arithmetic coding") << "arithmetic";
    }

    void decodedJpegSize()
    {
        QFETCH(QString, kind);
        // Fine detail all over, as a sharp photo has, costs flate far more than JPEG.
        QImage detail(640, 480, QImage::Format_RGB888);
        quint32 seed = 1;
        for (int y = 0; y < detail.height(); ++y)
            for (int x = 0; x < detail.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = int(seed >> 26);
                detail.setPixel(x, y, qRgb(x * 255 / 640 / 2 + grain * 2, y * 255 / 480 / 2 + grain, 128 + grain));
            }
        const QString source = m_dir.filePath(QStringLiteral("detail.ppm"));
        const QString photo = m_dir.filePath(QStringLiteral("detail.jpg"));
        QVERIFY(detail.save(source, "PPM"));
        QStringList arguments{QStringLiteral("-quality"), QStringLiteral("85")};
        if (kind == QLatin1String("arithmetic"))
            arguments << QStringLiteral("-arithmetic");
        QCOMPARE(judge(QStringLiteral("cjpeg"), arguments << QStringLiteral("-outfile") << photo << source).exitCode, 0);
        if (kind == QLatin1String("cut")) {
            const QByteArray whole = fileContents(photo);
            QFile file(photo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(whole.left(whole.size() * 3 / 4));
        }
        const QString pdf = m_dir.filePath(QStringLiteral("detail.pdf"));
        const QString empty = m_dir.filePath(QStringLiteral("empty.pdf"));
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2027"), QStringLiteral("--picture=") + photo, QStringLiteral("--out=") + pdf}), 0);
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--year=2027"), QStringLiteral("--out=") + empty}), 0);
        const qint64 bound = 3 * QFileInfo(photo).size() + QFileInfo(empty).size();
        QVERIFY2(QFileInfo(pdf).size() <= bound, qPrintable(QStringLiteral("%1 > %2").arg(QFileInfo(pdf).size()).arg(bound)));
    }

    // Two runs give the same bytes, whatever the picture; the date is SOURCE_DATE_EPOCH's.
    void sameBytesEveryRun_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("no picture") << QString();
        QTest::newRow("JPEG") << "baseline.jpg";
        QTest::newRow("BMP") << "colour.bmp";
    }

    void sameBytesEveryRun()
    {
        QFETCH(QString, picture);
        QStringList settings{QStringLiteral("--year=2027")};
        if (!picture.isEmpty())
            settings << QStringLiteral("--picture=") + m_dir.filePath(picture);
        qputenv("SOURCE_DATE_EPOCH", "1798761600"); // 2027-01-01 00:00:00 UTC
        const QString first = m_dir.filePath(QStringLiteral("first.pdf"));
        const QString second = m_dir.filePath(QStringLiteral("second.pdf"));
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + first), 0);
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + second), 0);
        qunsetenv("SOURCE_DATE_EPOCH");
        QVERIFY(!fileContents(first).isEmpty());
        QVERIFY(fileContents(first) == fileContents(second));
        const QByteArray info = judge(QStringLiteral("qpdf"), {QStringLiteral("--show-object=trailer"), first}).output;
        QVERIFY2(info.contains("/ID [ <"), info.constData());
        const QByteArray document = judge(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), first}).output;
        QVERIFY2(document.contains("Title:           2027\n"), document.constData());
        QVERIFY2(document.contains("CreationDate:    2027-01-01T00:00:00Z"), document.constData());
        const QByteArray metadata = judge(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), first}).output;
        QVERIFY2(metadata.trimmed().isEmpty(), metadata.constData());
    }

    void malformedSourceDate()
    {
        qputenv("SOURCE_DATE_EPOCH", "yesterday");
        const RendererProcess run = RendererProcess::run({QStringLiteral("--out=") + m_dir.filePath(QStringLiteral("date.pdf"))});
        qunsetenv("SOURCE_DATE_EPOCH");
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.standardError.contains("SOURCE_DATE_EPOCH"), run.standardError.constData());
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("date.pdf"))));
    }

    // A named pipe as the picture is refused at once, for a PDF page as for a picture,
    // without waiting for a writer.
    void pipeAsPicture_data()
    {
        QTest::addColumn<QString>("out");
        QTest::newRow("PDF page") << "pipe.pdf";
        QTest::newRow("PNG picture") << "pipe.png";
    }

    void pipeAsPicture()
    {
        QFETCH(QString, out);
        const QString pipe = m_dir.filePath(QStringLiteral("pipe.jpg"));
        if (!QFileInfo::exists(pipe))
            QCOMPARE(judge(QStringLiteral("mkfifo"), {pipe}).exitCode, 0);
        // A renderer that waited for a writer would be ended after 10 s, with code -1.
        const RendererProcess run =
            RendererProcess::run({QStringLiteral("--picture=") + pipe, QStringLiteral("--out=") + m_dir.filePath(out)}, {}, 10000);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.standardError.contains("Not a regular file"), run.standardError.constData());
    }

    // The caption is text where it shows and nothing where a photo covers it; the page
    // looks as the PNG page does.
    void captionText_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        QTest::newRow("no photo") << QStringList{} << "Inserisci Immagine" << QString();
        QTest::newRow("stretched photo") << QStringList{"--stretch"} << QString() << "Inse";
        QTest::newRow("photo at own size, covering the caption") << QStringList{} << QString() << "Inse";
        QTest::newRow("small photo in the caption's middle") << QStringList{"small"} << "Inse" << "Immagine";
        QTest::newRow("landscape, stretched photo") << QStringList{"--layout=landscape", "--stretch"} << QString() << "Inse";
    }

    void captionText()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        const bool small = settings.removeAll(QStringLiteral("small")) > 0;
        if (present.isEmpty() || small) {
            const QString photo = m_dir.filePath(small ? QStringLiteral("small.jpg") : QStringLiteral("baseline.jpg"));
            if (small)
                QVERIFY(testPicture(QSize(60, 30)).save(photo, "JPG", 90));
            settings << QStringLiteral("--picture=") + photo;
        }
        const QString pdf = m_dir.filePath(QStringLiteral("caption.pdf"));
        const QString png = m_dir.filePath(QStringLiteral("caption.png"));
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + pdf), 0);
        QCOMPARE(RendererProcess::exitCodeOf(QStringList(settings) << QStringLiteral("--out=") + png), 0);
        const QString text = QString::fromUtf8(judge(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).output);
        QVERIFY(text.contains(QLatin1String("Gennaio")));
        if (!present.isEmpty())
            QVERIFY2(text.contains(present, Qt::CaseInsensitive), qPrintable(text));
        if (!absent.isEmpty())
            QVERIFY2(!text.contains(absent, Qt::CaseInsensitive), qPrintable(text));
        const QImage shown = rasterised(QStringLiteral("pdftoppm"), pdf);
        QVERIFY(farOffShare(shown, QImage(png)) < 0.02);
    }

    // A photo with an EXIF orientation goes in as its own bytes, drawn upright by the
    // page: every rasteriser shows the upright picture (red, green, blue and white
    // corners, stored red top left) of the upright size, centred in the frame.
    void orientation_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("corners"); // top left, top right, bottom left, bottom right
        QTest::newRow("1 as stored") << 1 << "rgbw";
        QTest::newRow("2 mirrored") << 2 << "grwb";
        QTest::newRow("3 half turn") << 3 << "wbgr";
        QTest::newRow("4 mirrored top to bottom") << 4 << "bwrg";
        QTest::newRow("5 transposed") << 5 << "rbgw";
        QTest::newRow("6 quarter turn clockwise") << 6 << "brwg";
        QTest::newRow("7 transversed") << 7 << "wgbr";
        QTest::newRow("8 quarter turn anticlockwise") << 8 << "gwrb";
    }

    void orientation()
    {
        QFETCH(int, orientation);
        QFETCH(QString, corners);
        const QString photo = m_dir.filePath(QStringLiteral("oriented.jpg"));
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PhotoJpeg::withApp1(PhotoJpeg::plain(PhotoJpeg::cornerPicture(150, 100)),
                                       PhotoJpeg::exifWithOrientation(orientation)));
        file.close();
        const QString pdf = m_dir.filePath(QStringLiteral("oriented.pdf"));
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--picture=") + photo, QStringLiteral("--out=") + pdf}), 0);
        const QByteArray listed = judge(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).output.split('\n').value(2);
        QCOMPARE(listed.simplified().split(' ').mid(3, 2).join(' '), QByteArray("150 100")); // stored, not turned
        const QSize upright = orientation >= 5 ? QSize(100, 150) : QSize(150, 100);
        const QRect shown(QPoint(40 + (420 - upright.width()) / 2, 36 + (280 - upright.height()) / 2), upright);
        for (const QString &rasteriser : {QStringLiteral("pdftoppm"), QStringLiteral("gs"), QStringLiteral("mutool")}) {
            const QImage page = rasterised(rasteriser, pdf);
            QCOMPARE(PhotoJpeg::cornersOf(page.copy(shown.adjusted(3, 3, -3, -3))), corners);
            // Just outside the upright picture, the frame shows.
            QCOMPARE(page.pixelColor(shown.topLeft() - QPoint(3, 3)), page.pixelColor(QPoint(44, 40)));
        }
    }

    // A photo with an embedded profile goes in as its own bytes in the profile's
    // /ICCBased colour space: colour-managed readers show the colour the profile means.
    // The photos are ImageMagick's conversions of sRGB (128, 19, 128) into the profile,
    // shown as ImageMagick converts them back; a profile that cannot be used leaves the
    // numbers as they are stored.
    void colourProfile_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<bool>("iccBased");
        QTest::newRow("Adobe RGB") << "AdobeRGB1998.icc" << QColor() << true;
        QTest::newRow("ProPhoto RGB") << "ProPhotoRGB.icc" << QColor() << true;
        QTest::newRow("no profile in the data") << "x" << QColor(110, 26, 124) << false;
        QTest::newRow("profile cut short") << "cut" << QColor(110, 26, 124) << false;
    }

    void colourProfile()
    {
        QFETCH(QString, profile);
        QFETCH(QColor, shown);
        QFETCH(bool, iccBased);
        const QString profiles = QStringLiteral("/usr/share/color/icc/colord/");
        const QByteArray adobe = fileContents(profiles + QStringLiteral("AdobeRGB1998.icc"));
        if (adobe.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
            QSKIP("colord-data or imagemagick is not installed");
        const QString photo = m_dir.filePath(QStringLiteral("profiled.jpg"));
        if (iccBased) {
            QCOMPARE(judge(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("150x100"), QStringLiteral("xc:rgb(128,19,128)"),
                                                       QStringLiteral("-profile"), QStringLiteral("/usr/share/color/icc/sRGB.icc"),
                                                       QStringLiteral("-profile"), profiles + profile, QStringLiteral("-quality"),
                                                       QStringLiteral("95"), photo})
                         .exitCode,
                     0);
            // The colour-managed reference: ImageMagick's conversion back into sRGB.
            const QString reference = m_dir.filePath(QStringLiteral("reference.png"));
            QCOMPARE(judge(QStringLiteral("convert"), {photo, QStringLiteral("-profile"), QStringLiteral("/usr/share/color/icc/sRGB.icc"),
                                                       reference})
                         .exitCode,
                     0);
            shown = QImage(reference).pixelColor(75, 50);
        } else {
            // Adobe RGB's numbers for that colour, with a profile that is no profile.
            QImage picture(150, 100, QImage::Format_RGB32);
            picture.fill(QColor(110, 26, 124));
            QFile file(photo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(PhotoJpeg::withIccProfile(PhotoJpeg::plain(picture),
                                                 profile == QLatin1String("cut") ? adobe.left(adobe.size() / 2) : QByteArray(200, 'x')));
        }
        const QString pdf = m_dir.filePath(QStringLiteral("profiled.pdf"));
        QCOMPARE(RendererProcess::exitCodeOf({QStringLiteral("--picture=") + photo, QStringLiteral("--stretch"), QStringLiteral("--out=") + pdf}), 0);
        QCOMPARE(judge(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
        const Judgement gs = judge(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                                         QStringLiteral("-dSAFER"), QStringLiteral("-dPDFSTOPONERROR"),
                                                         QStringLiteral("-sDEVICE=nullpage"), pdf});
        QVERIFY2(gs.exitCode == 0 && gs.output.trimmed().isEmpty(), gs.output.constData());
        const QList<QByteArray> listed = judge(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).output.split('\n');
        QCOMPARE(listed.value(2).simplified().split(' ').value(5), iccBased ? QByteArray("icc") : QByteArray("rgb"));
        QVERIFY(fileContents(pdf).contains(fileContents(photo))); // its own bytes
        QStringList rasterisers{QStringLiteral("pdftoppm"), QStringLiteral("gs")};
        // Debian's mupdf is built without colour management and says so.
        if (!judge(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-o"), m_dir.filePath(QStringLiteral("m.png")), pdf})
                 .output.contains("ICC support is not available"))
            rasterisers << QStringLiteral("mutool");
        for (const QString &rasteriser : rasterisers) {
            const QColor colour = rasterised(rasteriser, pdf).pixelColor(250, 176);
            const int off = std::max({std::abs(colour.red() - shown.red()), std::abs(colour.green() - shown.green()),
                                      std::abs(colour.blue() - shown.blue())});
            QVERIFY2(off <= 3, qPrintable(QStringLiteral("%1: %2 for %3").arg(rasteriser, colour.name(), shown.name())));
        }
    }

private:
    // What a photo's metadata says and nothing else does.
    const QString secret = QStringLiteral("Poggibonsi-Almavera-7f3a");

    // The page as the rasteriser draws it at 96 dpi.
    QImage rasterised(const QString &rasteriser, const QString &pdf) const
    {
        const QString out = m_dir.filePath(QStringLiteral("raster-") + rasteriser + QStringLiteral(".png"));
        QFile::remove(out);
        if (rasteriser == QLatin1String("pdftoppm"))
            judge(rasteriser, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                               out.chopped(4)});
        else if (rasteriser == QLatin1String("gs"))
            judge(rasteriser, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER"),
                               QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r96"), QStringLiteral("-o"), out, pdf});
        else
            judge(rasteriser, {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-o"),
                               out, pdf});
        return QImage(out);
    }

    QTemporaryDir m_dir;
};

ALMAVERA_TEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"

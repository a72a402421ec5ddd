#include "Desktop.h"
#include "PageWindows.h"
#include "RunningAlmavera.h"
#include "ScreenGrab.h"
#include "SmallPhoto.h"
#include "TestMain.h"

#include "page/Page.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"

#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr QSize portraitClient(492, 692);

// The size djpeg, libjpeg-turbo's own decoder, finds in a JPEG file.
QSize djpegSize(const QString &path)
{
    QProcess djpeg;
    djpeg.start(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), path});
    if (!djpeg.waitForFinished(Desktop::Timeout) || djpeg.exitCode() != 0)
        return QSize();
    const QList<QByteArray> header = djpeg.readAllStandardOutput().simplified().split(' ');
    return header.size() > 2 ? QSize(header.at(1).toInt(), header.at(2).toInt()) : QSize();
}

// The mean difference per channel between two pictures of one size, 0 … 255.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// What the user types and picks in the program's real dialogs reaches the page: the
// pages it saves are the pages this process renders from the same commands.
class TestRealInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    // File > Anno, 2009 typed into the input box: the title and all twelve grids take it.
    void yearTypedIntoTheInputBox()
    {
        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("a")));
        const WId box = program.window(QStringLiteral("Scegli l'anno"));
        QVERIFY2(box, qPrintable(program.missing(QStringLiteral("Scegli l'anno"))));
        Desktop::type(box, QStringLiteral("2009"));
        Desktop::press(box, {QStringLiteral("Return")});
        QVERIFY(Desktop::waitUntilHidden(box));
        QCOMPARE(program.savePage(page, m_dir->filePath(QStringLiteral("page.bmp"))), QString());
        QCOMPARE(exitStatus(program, page), std::optional<int>(1));

        PageWindows windows;
        const QImage currentYear = windows.form1->view().CapturePagePicture();
        windows.dialogs1().years.push_back(QStringLiteral("2009"));
        windows.form1->Anno1Click();
        QCOMPARE(windows.form1->page().grid(1).CalendarDate(), QDate(2009, 1, 1));
        const QImage year2009 = windows.form1->view().CapturePagePicture();
        QVERIFY(year2009 != currentYear);
        const QImage saved(m_dir->filePath(QStringLiteral("page.bmp")), "BMP");
        QCOMPARE(ScreenGrab::mismatch(saved, year2009), QString());
    }

    // File > Inserisci Immagine with a BMP typed into the open dialog, then File > Salva
    // as BMP and as JPEG: both files hold the page with the picture.
    void insertedPictureSavedAsBmpAndJpeg()
    {
        const QString photo = m_dir->filePath(QStringLiteral("photo.bmp"));
        QVERIFY(SmallPhoto::picture().save(photo, "BMP"));

        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.insertPicture(page, photo), QString());
        QCOMPARE(program.savePage(page, m_dir->filePath(QStringLiteral("page.bmp"))), QString());
        QCOMPARE(program.savePage(page, m_dir->filePath(QStringLiteral("page.jpg"))), QString());
        // Saved, the page is no longer modified: Esci asks nothing.
        QCOMPARE(exitStatus(program, page), std::optional<int>(1));

        PageWindows windows;
        windows.dialogs1().picturesToInsert.push_back(PictureFileChoice{photo, false});
        windows.form1->InserisciImmagine1Click();
        QVERIFY(windows.form1->page().Image1().hasPicture());
        const QImage expected = windows.form1->view().CapturePagePicture();

        const QString bmp = m_dir->filePath(QStringLiteral("page.bmp"));
        QCOMPARE(QFileInfo(bmp).size(), 54 + 4 * portraitClient.width() * portraitClient.height());
        QCOMPARE(ScreenGrab::mismatch(QImage(bmp, "BMP"), expected), QString());

        const QString jpg = m_dir->filePath(QStringLiteral("page.jpg"));
        QCOMPARE(djpegSize(jpg), portraitClient);
        QImageReader reader(jpg);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage decoded = reader.read();
        QCOMPARE(decoded.size(), portraitClient);
        const double difference = meanDifference(decoded, expected);
        QVERIFY2(difference < 2.0, qPrintable(QString::number(difference)));
    }

private:
    // File > Esci: on a page with nothing to save the program ends at once, with status 1.
    static std::optional<int> exitStatus(RunningAlmavera &program, WId page)
    {
        if (!program.choose(page, QStringLiteral("f"), QStringLiteral("e")))
            return std::nullopt;
        return program.exitCode(Desktop::Timeout);
    }

    std::optional<QTemporaryDir> m_dir;
};

ALMAVERA_TEST_MAIN(TestRealInput)
#include "tst_realinput.moc"

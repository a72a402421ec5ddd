#include "Desktop.h"
#include "FileContents.h"
#include "MessageBoxText.h"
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
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
        QCOMPARE(program.chooseYear(page, QStringLiteral("2009")), QString());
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

    // File > Inserisci Immagine with a phone's HEIC typed into the open dialog, then File
    // > Salva: the saved page is the renderer's page of that photo, byte for byte.
    void insertedHeicIsTheRenderersPage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("heif-enc")).isEmpty())
            QSKIP("heif-enc makes the photo");
        const QString source = m_dir->filePath(QStringLiteral("photo.png"));
        const QString photo = m_dir->filePath(QStringLiteral("photo.heic"));
        QVERIFY(SmallPhoto::picture().save(source, "PNG"));
        QProcess encoder;
        encoder.start(QStringLiteral("heif-enc"), {QStringLiteral("-q"), QStringLiteral("80"), QStringLiteral("-o"), photo, source});
        QVERIFY(encoder.waitForFinished(Desktop::Timeout) && encoder.exitCode() == 0);

        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.insertPicture(page, photo), QString());
        const QString saved = m_dir->filePath(QStringLiteral("page.bmp"));
        QCOMPARE(program.savePage(page, saved), QString());
        QCOMPARE(exitStatus(program, page), std::optional<int>(1));

        const QString rendered = m_dir->filePath(QStringLiteral("rendered.bmp"));
        QProcess renderer;
        renderer.start(QStringLiteral(ALMAVERA_RENDER), {QStringLiteral("--picture=") + photo, QStringLiteral("--out=") + rendered});
        QVERIFY(renderer.waitForFinished(Desktop::Timeout) && renderer.exitCode() == 0);
        const QByteArray savedBytes = fileContents(saved);
        QVERIFY(!savedBytes.isEmpty());
        QVERIFY2(savedBytes == fileContents(rendered),
                 qPrintable(ScreenGrab::mismatch(QImage(saved, "BMP"), QImage(rendered, "BMP"))));
    }

    // 29 February picked with the mouse, then a year without it: every grid takes the
    // year, no error comes, and the saved page is the one this process makes from the
    // same commands.
    void yearTakenFrom29February()
    {
        PageWindows windows;
        QVERIFY(QTest::qWaitForWindowExposed(windows.form1.get()));
        windows.dialogs1().years.push_back(QStringLiteral("2024"));
        windows.form1->Anno1Click();
        TCCalendar &february = windows.form1->page().grid(2);
        const QPoint inGrid = cellCentre(february, QStringLiteral("29"));
        QVERIFY(!inGrid.isNull());
        const QPoint inClient = february.mapTo(windows.form1->view().viewport(), inGrid);
        const int clientHeight = windows.form1->view().viewport()->height();
        QTest::mouseClick(&february, Qt::LeftButton, {}, inGrid);
        QCOMPARE(february.CalendarDate(), QDate(2024, 2, 29));
        windows.dialogs1().years.push_back(QStringLiteral("2023"));
        windows.form1->Anno1Click();
        QVERIFY(windows.errors.shown.isEmpty());
        QCOMPARE(february.CalendarDate(), QDate(2023, 2, 1));
        const QImage expected = windows.form1->view().CapturePagePicture();
        windows.form1->hide();

        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.chooseYear(page, QStringLiteral("2024")), QString());
        // No window manager: the client area fills the window below its menu bar.
        Desktop::click(page, inClient + QPoint(0, Desktop::geometry(page).height() - clientHeight), 1);
        QCOMPARE(program.chooseYear(page, QStringLiteral("2023")), QString());
        QCOMPARE(program.window(QStringLiteral("almavera"), 500), WId(0)); // no error box
        QCOMPARE(program.savePage(page, m_dir->filePath(QStringLiteral("page.bmp"))), QString());
        QCOMPARE(exitStatus(program, page), std::optional<int>(1));
        const QImage saved(m_dir->filePath(QStringLiteral("page.bmp")), "BMP");
        QCOMPARE(ScreenGrab::mismatch(saved, expected), QString());
    }

    void saveOverAFileWrittenInPlace_data()
    {
        QTest::addColumn<bool>("asNobody"); // in a folder nobody cannot write; else with a second link
        QTest::newRow("file with a second link") << false;
        QTest::newRow("file in a folder its user cannot write") << true;
    }

    // File > Salva over a file that a replacement would lose or fail on: the program
    // writes the page into the file itself, which keeps its links and its owner.
    void saveOverAFileWrittenInPlace()
    {
        QFETCH(bool, asNobody);
        if (asNobody && geteuid() != 0)
            QSKIP("running the program as another user takes root");
        const QString folder = m_dir->filePath(QStringLiteral("locked"));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("locked")));
        const QString path = folder + QStringLiteral("/page.bmp");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(QByteArray(5000, 'x')), 5000);
        old.close();
        const QByteArray file = QFile::encodeName(path);
        QCOMPARE(chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0755), 0);
        const passwd *nobody = getpwnam("nobody");
        QVERIFY(nobody);
        if (asNobody)
            QCOMPARE(chown(file.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        else
            QCOMPARE(link(file.constData(), QFile::encodeName(folder + QStringLiteral("/second.bmp")).constData()), 0);
        struct stat before;
        QCOMPARE(stat(file.constData(), &before), 0);

        RunningAlmavera program(m_dir->path(), asNobody ? RunningAlmavera::User::Nobody : RunningAlmavera::User::Current);
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.savePage(page, path), QString());
        const qint64 pageSize = 54 + 4 * portraitClient.width() * portraitClient.height();
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(path).size() == pageSize; }, Desktop::Timeout),
                 qPrintable(program.windowsShown()));
        QCOMPARE(exitStatus(program, page), std::optional<int>(1));
        struct stat after;
        QCOMPARE(stat(file.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_nlink, before.st_nlink);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(QImage(path, "BMP").size(), portraitClient);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), asNobody ? 1 : 2);
    }

    void insertWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target"); // a device the name links to; none for a pipe
        QTest::newRow("named pipe .jpg") << "fifo.jpg" << QString();
        QTest::newRow("named pipe .bmp") << "fifo.bmp" << QString();
        QTest::newRow("link to /dev/zero, endless") << "zero.jpg" << "/dev/zero";
        QTest::newRow("link to /dev/zero as BMP") << "zero.bmp" << "/dev/zero";
        QTest::newRow("link to the character device /dev/null") << "null.jpg" << "/dev/null";
    }

    // File > Inserisci Immagine with a pipe no one writes into or a device: the message
    // every failed insertion gives comes at once, and the window goes on answering.
    void insertWhatIsNotARegularFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        const QString path = m_dir->filePath(name);
        if (target.isEmpty())
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(target, path));

        RunningAlmavera program(m_dir->path());
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.insertPicture(page, path), QString());
        const WId message = program.window(QStringLiteral("Almavera"), 2000);
        QVERIFY2(message, qPrintable(program.missing(QStringLiteral("Almavera"))));
        QCOMPARE(MessageBoxText::mismatch(message, QMessageBox::NoIcon, QStringLiteral("Questa non è una immagine BMP!"),
                                          QMessageBox::Ok),
                 QString());
        Desktop::press(message, {QStringLiteral("Return")});
        QVERIFY(Desktop::waitUntilHidden(message));
        // Answering: the next command opens and takes its input, and nothing is to save.
        QCOMPARE(program.chooseYear(page, QStringLiteral("2031")), QString());
        QCOMPARE(program.savePage(page, m_dir->filePath(QStringLiteral("page.bmp"))), QString());
        QCOMPARE(exitStatus(program, page), std::optional<int>(1));
    }

private:
    // The centre of the week cell showing text, in the grid's own coordinates; null when
    // no cell shows it.
    static QPoint cellCentre(const TCCalendar &grid, const QString &text)
    {
        for (int row = 1; row < TCCalendar::RowCount; ++row)
            for (int column = 0; column < TCCalendar::ColumnCount; ++column)
                if (grid.GetCellText(column, row) == text)
                    return QPoint(TCCalendar::EdgeWidth + column * (grid.columnWidth() + TCCalendar::GridLineWidth)
                                      + grid.columnWidth() / 2,
                                  TCCalendar::EdgeWidth + row * (grid.rowHeight() + TCCalendar::GridLineWidth)
                                      + grid.rowHeight() / 2);
        return QPoint();
    }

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

// Pictures and names made the way an attacker would: small files that declare huge
// pictures, repeat a progressive scan or loop their EXIF block, and names that are not
// UTF-8 or hold control characters. Each is answered at once and within a bounded
// memory by the program's reading path, the preview pane and the renderer, PNG and PDF.

#include "files/PictureFormatList.h"
#include "files/PicturePreviewPane.h"
#include "page/Failure.h"
#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"
#include "pictures/PictureSizeLimit.h"

#include "HostilePictures.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The exit code stays -1 unless the process ended by itself in the time allowed, so a hang or a
// crash matches none of the statuses 0, 2 and 3 that the tests expect.
struct Run
{
    int exitCode = -1;
    QByteArray standardError;
};

// The renderer with its address space bounded, so that a picture that swells past the
// limit fails the run instead of passing for written; arguments may be any bytes, as a
// shell passes them. AddressSanitizer reserves far more address space than it uses:
// there the bound is the limit's own check alone.
Run render(const QList<QByteArray> &arguments)
{
    // QProcess takes its arguments as QString, which cannot carry a byte such as 0xFF unchanged.
    // The bytes therefore travel in environment variables and the shell puts them back: two
    // arguments give exec "$0" "$HOSTILE_ARGUMENT_0" "$HOSTILE_ARGUMENT_1", with the renderer's
    // path as $0. The quotes keep spaces and newlines within one argument, and exec makes the exit
    // status the renderer's own.
    QStringList shellArguments{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\""),
                               QStringLiteral(ALMAVERA_RENDER)};
    for (int i = 0; i < arguments.size(); ++i) {
        const QByteArray name = "HOSTILE_ARGUMENT_" + QByteArray::number(i);
        // The child inherits this process's environment. The longest argument, 100 KiB and a
        // directory, stays below the 128 KiB that Linux commonly allows a single string.
        qputenv(name.constData(), arguments[i]);
        shellArguments[1] += QStringLiteral(" \"$%1\"").arg(QString::fromLatin1(name));
    }
    shellArguments[1].replace(QStringLiteral("\"$@\""), QString());
    QProcess process;
#ifndef ALMAVERA_ADDRESS_SANITIZER
    process.setChildProcessModifier([] {
        // Set between fork and exec, the bound is inherited by the shell and then by the renderer;
        // the test process keeps its own. 3 GiB is 3,221,225,472, too much for a 32-bit int, hence
        // the cast before the shift.
        const rlimit bound{rlim_t(3) << 30, rlim_t(3) << 30};
        setrlimit(RLIMIT_AS, &bound);
    });
#endif
    process.start(QStringLiteral("/bin/sh"), shellArguments);
    Run run;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.standardError = process.readAllStandardError();
    // The variables belong to the whole test process, so without this later runs would inherit
    // them.
    for (int i = 0; i < arguments.size(); ++i)
        qunsetenv(("HOSTILE_ARGUMENT_" + QByteArray::number(i)).constData());
    return run;
}

// One line, ended once, with no byte that a terminal takes as a command.
bool safeLine(const QByteArray &text)
{
    // Ending in a newline and holding exactly one means that the newline is the last byte. The
    // size bound makes a message that echoes a 100 KiB argument in full fail.
    if (!text.endsWith('\n') || text.count('\n') != 1 || text.size() > 2500)
        return false;
    // The cast matters where char is signed: the bytes of '…', 0xE2 0x80 0xA6, would be negative
    // and count as control characters. The final newline is left out of the search.
    return std::none_of(text.cbegin(), text.cend() - 1, [](char c) { return uchar(c) < 0x20 || c == 0x7F; });
}

} // namespace

// In the tables, status 0 means a page was written, 2 that an argument itself was refused, and 3
// that the picture could not be used for that page.
class TestHostilePictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureIsAnsweredAtOnce_data();
    void pictureIsAnsweredAtOnce();
    void hostileNameIsRefusedAsGiven_data();
    void hostileNameIsRefusedAsGiven();
    void missingFaceIsToldAndDrawnWithAnother();

private:
    // Shared by all the tests and their rows, so each row has to replace or remove what an earlier
    // one left.
    QTemporaryDir m_dir;
};

void TestHostilePictures::pictureIsAnsweredAtOnce_data()
{
    using namespace HostilePictures;
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Whether the reading path and the preview pane accept the picture. The two statuses are
    // separate because a picture can be read and still not fit one kind of page.
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("pngStatus");
    QTest::addColumn<int>("pdfStatus");
    // A part of the refusal's text, looked for both in the Failure and in the renderer's standard
    // error.
    QTest::addColumn<QString>("why");

    const QString tooLarge = QStringLiteral("Out of memory");
    const QString scans = QStringLiteral("scans, more than the 100");
    // The scan limit is pinned from both sides: 100 scans pass and 101 do not. The 64 x 64 rows
    // show that the count decides even for a tiny picture.
    QTest::newRow("8000 x 8000 progressive, 1000 scans")
        << "scans.jpg" << progressiveGreyJpeg(8000, 8000, 1000) << false << 3 << 3 << scans;
    QTest::newRow("progressive, 101 scans") << "scans.jpg" << progressiveGreyJpeg(64, 64, 101) << false << 3 << 3 << scans;
    QTest::newRow("progressive, 100 scans") << "scans.jpg" << progressiveGreyJpeg(64, 64, 100) << true << 0 << 0 << "";
    QTest::newRow("RLE8 declaring 26700 x 26700") << "rle.bmp" << runLengthBmp(26700, 26700) << false << 3 << 3 << tooLarge;
    QTest::newRow("RLE8 declaring 26800 x 26800") << "rle.bmp" << runLengthBmp(26800, 26800) << false << 3 << 3 << tooLarge;
    QTest::newRow("RLE4 declaring 40000 x 20000") << "rle.bmp" << runLengthBmp(40000, 20000, true) << false << 3 << 3
                                                  << tooLarge;
    // Within what the program holds, beyond what Qt's PDF writer would.
    QTest::newRow("RLE8 declaring 12000 x 12000")
        << "rle.bmp" << runLengthBmp(12000, 12000) << true << 0 << 3 << "too large for a PDF page";
    QTest::newRow("grey JPEG declaring 32000 x 32000") << "grey.jpg" << greyJpeg(32000, 32000) << false << 3 << 3
                                                       << tooLarge;
    // A quarter of the pixels of the row before, 256,000,000 against 1,024,000,000, and still to
    // be refused.
    QTest::newRow("grey JPEG declaring 16000 x 16000") << "grey.jpg" << greyJpeg(16000, 16000) << false << 3 << 3
                                                       << tooLarge;
    QTest::newRow("64 KB EXIF of looping directories")
        << "exif.jpg" << jpegWithLoopingExif(64 * 1024) << true << 0 << 0 << "";
}

void TestHostilePictures::pictureIsAnsweredAtOnce()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QFETCH(int, pngStatus);
    QFETCH(int, pdfStatus);
    QFETCH(QString, why);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing flushes QFile's buffer; the readers below open the file by its path and could
    // otherwise find it short.
    file.close();

    // The program's insertion: refused before any pixel is made, or a picture whose
    // every copy the page makes stays within the limit.
    try {
        // Returning a picture where a refusal is due fails at the next line; throwing where a
        // picture is due fails in the handler, with the refusal's own message.
        const QImage picture = PictureFile::read(ExtensionRule::choiceFor(path), false);
        QVERIFY(read);
        QVERIFY(PictureSizeLimit::heldBytes(picture.width(), picture.height(), picture.depth() / 8, 0,
                                            PictureSizeLimit::drawingBytesPerPixel)
                <= PictureSizeLimit::maxDecodedBytes);
    } catch (const Failure &failure) {
        QVERIFY2(!read, qPrintable(failure.message()));
        QVERIFY2(failure.message().contains(why), qPrintable(failure.message()));
    }
    PicturePreviewPane pane(PictureFormatList::registered());
    pane.showFile(path);
    // The pane reads while the event loop runs, so its result counts only once reading has ended.
    // QTRY_VERIFY keeps the loop running and gives up after its default timeout.
    QTRY_VERIFY(!pane.isReading());
    QCOMPARE(pane.showsPicture(), read);

    for (const auto &[out, status] : {std::pair{"page.png", pngStatus}, std::pair{"page.pdf", pdfStatus}}) {
        const QString output = m_dir.filePath(QLatin1String(out));
        // The 100-scan row leaves a page.png, for instance; the refused row after it would find
        // that file and seem to have written a page.
        QFile::remove(output);
        const Run run = render({"--picture", QFile::encodeName(path), "--out", QFile::encodeName(output)});
        QVERIFY2(run.exitCode == status, run.standardError.constData());
        QCOMPARE(QFile::exists(output), status == 0);
        if (status != 0)
            QVERIFY2(run.standardError.contains(why.toUtf8()), run.standardError.constData());
    }
}

void TestHostilePictures::hostileNameIsRefusedAsGiven_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("shown");

    // Only bytes are put together here; the test function creates the directory for each row.
    const QByteArray dir = QFile::encodeName(m_dir.path()) + "/names/";
    QTest::newRow("output name not UTF-8") << QList<QByteArray>{"--out", dir + "o\xff.png"} << 2
                                           << QByteArray("o\\xff.png' is not UTF-8 text");
    QTest::newRow("picture name not UTF-8")
        << QList<QByteArray>{"--picture", dir + "p\xff\xfe.jpg", "--out", dir + "page.png"} << 2
        << QByteArray("p\\xff\\xfe.jpg' is not UTF-8 text");
    // 0xC3 opens a two-byte character, but the '.' after it, 0x2E, is no continuation byte.
    QTest::newRow("cut UTF-8 character") << QList<QByteArray>{"--out", dir + "\xc3.png"} << 2
                                         << QByteArray("\\xc3.png' is not UTF-8");
    // Each control character is expected as a backslash, an x and two hex digits: ESC as \x1b, BEL
    // as \x07, newline as \x0a. Printable text such as [31m stays as it is.
    QTest::newRow("output name with ESC, BEL and newline")
        << QList<QByteArray>{"--out", dir + "o\x1b[31m\a\n.txt"} << 2 << QByteArray("o\\x1b[31m\\x07\\x0a.txt'");
    // Control characters are valid UTF-8, so the expected status is the picture's 3 and not the
    // argument's 2; the file behind the name is empty.
    QTest::newRow("picture name with control characters")
        << QList<QByteArray>{"--picture", dir + "p\x1b]0;x\a.jpg", "--out", dir + "page.png"} << 3
        << QByteArray("p\\x1b]0;x\\x07.jpg'");
    QTest::newRow("layout with ESC") << QList<QByteArray>{"--layout", "\x1b[2J", "--out", dir + "page.png"} << 2
                                     << QByteArray("'\\x1b[2J'");
    QTest::newRow("year with ESC") << QList<QByteArray>{"--year", "20\x1b[1m25", "--out", dir + "page.png"} << 2
                                   << QByteArray("\\x1b[1m25");
    QTest::newRow("font with newline") << QList<QByteArray>{"--title-font", "Face\n,x", "--out", dir + "page.png"}
                                       << 2 << QByteArray("'Face\\x0a,x'");
    // The ellipsis before the closing quote shows that the echoed value is cut; 102,400 bytes
    // would also break safeLine's bound of 2500.
    QTest::newRow("100 KiB layout") << QList<QByteArray>{"--layout", QByteArray(100 * 1024, 'a'), "--out",
                                                         dir + "page.png"}
                                    << 2 << QByteArray("aaaa…' is neither portrait nor landscape");
    QTest::newRow("100 KiB output name") << QList<QByteArray>{"--out", dir + QByteArray(100 * 1024, 'b') + ".tif"}
                                         << 2 << QByteArray("bbbb…' does not end in");
}

void TestHostilePictures::hostileNameIsRefusedAsGiven()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, shown);
    const QString dir = m_dir.filePath(QStringLiteral("names"));
    // With no directory to write into, finding no output afterwards would prove nothing.
    QVERIFY(QDir().mkpath(dir));
    // A picture named exists under exactly its bytes, so only a reader looking under
    // another name could miss it.
    for (const QByteArray &argument : arguments) {
        if (argument.endsWith(".jpg")) {
            // The system call takes the name's bytes as they stand, where QFile would need a
            // QString. The output names end otherwise, so none of them is created here.
            const int fd = ::open(argument.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
    }
    const Run run = render(arguments);
    QVERIFY2(run.exitCode == status, run.standardError.constData());
    QVERIFY2(safeLine(run.standardError), run.standardError.constData());
    QVERIFY2(run.standardError.contains(shown), run.standardError.constData());
    // Nothing written, under any name.
    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    // Only the pictures made above may remain; hidden files are listed too, so that a leftover
    // temporary file with a leading dot counts.
    for (const QString &file : left)
        QVERIFY2(file.endsWith(QLatin1String(".jpg")), qPrintable(file));
    // The next row starts with an empty directory and does not answer for this row's pictures.
    QDir(dir).removeRecursively();
}

void TestHostilePictures::missingFaceIsToldAndDrawnWithAnother()
{
    const QByteArray out = QFile::encodeName(m_dir.filePath(QStringLiteral("face.png")));
    const Run run = render({"--title-font", "No Such Face Anywhere,-20", "--out", out});
    QCOMPARE(run.exitCode, 0);
    // A missing face is a warning, with status 0 and a page written. The expected text stops at
    // the quote that opens the substitute's name, since that depends on the fonts installed.
    QVERIFY2(run.standardError.startsWith("almavera-render: --title-font: there is no face 'No Such Face Anywhere' "
                                          "here; '"),
             run.standardError.constData());
    QVERIFY(safeLine(run.standardError));
    QVERIFY(QFile::exists(QFile::decodeName(out)));
}

ALMAVERA_TEST_MAIN(TestHostilePictures)
#include "tst_hostilepictures.moc"

#include "FileContents.h"
#include "FourComponentJpeg.h"
#include "RendererProcess.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Hidden files count too, so a leftover temporary file with a leading dot would show. Folders and
// pipes are not listed; the order is by name, which lets callers compare with a fixed list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives the file type bits, such as S_IFIFO, or 0 when the path cannot be examined. With
// followingLinks false a symbolic link is reported as S_IFLNK instead of as what it points to.
mode_t typeOf(const QString &path, bool followingLinks = true)
{
    struct stat status;
    const QByteArray name = QFile::encodeName(path);
    if ((followingLinks ? stat(name.constData(), &status) : lstat(name.constData(), &status)) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

// Reads size bytes from fd, waiting at most 30 s in all; less when the time runs out.
QByteArray readBytes(int fd, qsizetype size)
{
    QByteArray received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (received.size() < size && std::chrono::steady_clock::now() < deadline) {
        // Waits in steps of 100 ms so that the deadline is looked at even while nothing arrives. A
        // pipe that no writer has opened yet is simply tried again.
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0 || !(readable.revents & POLLIN))
            continue;
        char buffer[65536];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // One read may bring more than was still wanted. The surplus is kept, so a stream that is
        // too long also fails the caller's comparison.
        if (got > 0)
            received.append(buffer, got);
    }
    return received;
}

// The file is closed when the function returns, so a process started afterwards sees all the
// bytes. A failed check marks the test as failed but leaves only this function, not the caller.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Every failure: one line on standard error, a documented exit status, and no file
// left half-written.
class TestRenderFailures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test; the files made here are shared by all rows
    // and only read afterwards.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pictures = m_dir.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(m_pictures));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        // The format argument overrides the extension, so name and content disagree here and in
        // the next three files on purpose.
        QVERIFY(photo.save(m_pictures + QStringLiteral("/jpeg-named.bmp"), "JPG"));
        QVERIFY(photo.save(m_pictures + QStringLiteral("/bmp-named.jpg"), "BMP"));
        QVERIFY(photo.save(m_pictures + QStringLiteral("/jpeg-named.heic"), "JPG"));
        QVERIFY(photo.save(m_pictures + QStringLiteral("/bmp-named.png"), "BMP"));
        QFile holidays(m_pictures + QStringLiteral("/feste.txt"));
        QVERIFY(holidays.open(QIODevice::WriteOnly));
        holidays.write("# Roma\n06-29\nNatale\n");
        holidays.close();
        // The text holds a NUL byte in its middle. The length is therefore taken from sizeof, less
        // the literal's closing NUL; a conversion from a plain C string would stop at the first
        // one and lose the rest of the line.
        static const char controls[] = "12-25\nNatale\x1b[31m\x07\0 e Santo Stefano, poi Capodanno e la Befana\n";
        writeFile(m_pictures + QStringLiteral("/controls.txt"), QByteArray(controls, sizeof controls - 1));
        writeFile(m_pictures + QStringLiteral("/long.txt"), "01-01\n" + QByteArray(5000, 'x') + '\n');
        // One byte over the limit of 1048576. The lines are all empty, so none can be refused for
        // its own length.
        writeFile(m_pictures + QStringLiteral("/large.txt"), QByteArray(1024 * 1024 + 1, '\n'));
        writeFile(m_pictures + QStringLiteral("/cmyk.jpg"), fourComponentJpeg());
    }

    // Qt Test calls this before each data row as well as before each test without data. The
    // counter gives out-1, out-2 and so on, so no row sees the files of another.
    void init()
    {
        m_out = m_dir.filePath(QStringLiteral("out-%1").arg(++m_run));
        QVERIFY(QDir().mkpath(m_out));
    }

    void failure_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        // A valid output for the rows about other options, so that the option under test is the
        // only thing wrong with the command line.
        const QString out = QStringLiteral("--out=OUT/page.bmp");
        const auto row = [](const char *name, QStringList arguments, int status, const QString &message) {
            QTest::newRow(name) << arguments << status << message;
        };
        // Ends in the bracket that the messages using it open before "the file holds".
        const QString readers = QStringLiteral(".bmp reads BMP, .heic, .heif and .avif HEIF, .webp WebP, .png PNG, .tif "
                                               "and .tiff TIFF, .jxl JPEG XL, any other name JPEG)");
        // The rows with status 2 are about the command line and the holiday files; those with 3
        // concern the picture and those with 4 the output.
        row("unknown option", {QStringLiteral("--colour=red"), out}, 2, "almavera-render: Unknown option 'colour'.");
        row("missing value", {out, QStringLiteral("--year")}, 2, "almavera-render: Missing value after '--year'.");
        row("argument that is no option", {out, QStringLiteral("2009")}, 2, "almavera-render: unexpected argument '2009'");
        row("no output", {QStringLiteral("--year=2009")}, 2, "almavera-render: --out FILE is required");
        row("option given twice", {out, QStringLiteral("--year=2009"), QStringLiteral("--year=2010")}, 2,
            "almavera-render: --year is given more than once");
        row("layout", {out, QStringLiteral("--layout=square")}, 2,
            "almavera-render: --layout: 'square' is neither portrait nor landscape");
        // The space after the number is part of the argument and must be neither trimmed nor
        // overlooked, hence the quotes round the value in the message.
        row("year not a number", {out, QStringLiteral("--year=2009 ")}, 2,
            "almavera-render: --year: '2009 ' is not a valid integer value");
        row("empty year", {out, QStringLiteral("--year=")}, 2, "almavera-render: --year: '' is not a valid integer value");
        // Years out of range get two different messages: 10000 the one about date encoding, 0 and
        // negative years the one naming the range.
        row("year beyond 9999", {out, QStringLiteral("--year=10000")}, 2,
            "almavera-render: --year: Invalid argument to date encode");
        row("year 0", {out, QStringLiteral("--year=0")}, 2, "almavera-render: --year: '0' is not a year from 1 to 9999");
        row("negative year", {out, QStringLiteral("--year=-2009")}, 2,
            "almavera-render: --year: '-2009' is not a year from 1 to 9999");
        row("colour", {out, QStringLiteral("--background=#12345")}, 2,
            "almavera-render: --background: '#12345' is not a colour (#RRGGBB or a colour name)");
        // Qt itself knows "transparent" as a colour name, so a check that only asks Qt would let
        // it through.
        row("transparent is no colour", {out, QStringLiteral("--grid-colour=transparent")}, 2,
            "almavera-render: --grid-colour: 'transparent' is not a colour (#RRGGBB or a colour name)");
        row("font without height", {out, QStringLiteral("--title-font=MS Serif")}, 2,
            "almavera-render: --title-font: 'MS Serif' is not a font "
            "(FACE,HEIGHT[,bold][,italic][,underline][,strikeout][,COLOUR])");
        row("font height 0", {out, QStringLiteral("--month-font=MS Serif,0")}, 2,
            "almavera-render: --month-font: 'MS Serif,0' is not a font (the height is a whole number from -999 to 999, not 0)");
        // "heavy" is none of the style words, so it is read as the font's colour and the message
        // complains of a colour.
        row("font colour in the font", {out, QStringLiteral("--month-font=MS Serif,-8,heavy")}, 2,
            "almavera-render: --month-font: 'heavy' is not a colour (#RRGGBB or a colour name)");
        // The output name holds %Y, since without it this row could fail for the reason that the
        // next one tests.
        row("years and year", {QStringLiteral("--out=OUT/%Y.bmp"), QStringLiteral("--year=1"), QStringLiteral("--years=1-2")}, 2,
            "almavera-render: --year and --years exclude each other");
        row("years without %Y", {out, QStringLiteral("--years=2024-2025")}, 2,
            "almavera-render: --years needs an output name holding %Y");
        row("years backwards", {QStringLiteral("--out=OUT/%Y.bmp"), QStringLiteral("--years=2025-2024")}, 2,
            "almavera-render: --years: '2025-2024' is not a year or a range of years FROM-TO, from 1 to 9999");
        row("stretch without a picture", {out, QStringLiteral("--stretch")}, 2,
            "almavera-render: --stretch needs a --picture to stretch");
        // 71 and 1201 lie just outside the range from 72 to 1200 at either end.
        row("resolution below 72", {out, QStringLiteral("--dpi=71")}, 2,
            "almavera-render: --dpi: '71' is not a resolution from 72 to 1200 dots per inch");
        row("resolution above 1200", {out, QStringLiteral("--dpi=1201")}, 2,
            "almavera-render: --dpi: '1201' is not a resolution from 72 to 1200 dots per inch");
        row("resolution not a number", {out, QStringLiteral("--dpi=300dpi")}, 2,
            "almavera-render: --dpi: '300dpi' is not a resolution from 72 to 1200 dots per inch");
        row("resolution of a PDF", {QStringLiteral("--out=OUT/page.pdf"), QStringLiteral("--dpi=300")}, 2,
            "almavera-render: --dpi: a PDF page is drawn in vectors and has no resolution");
        row("paper for a picture", {QStringLiteral("--out=OUT/page.png"), QStringLiteral("--paper=A4")}, 2,
            "almavera-render: --paper: only a PDF page is placed on paper");
        row("unknown paper", {QStringLiteral("--out=OUT/page.pdf"), QStringLiteral("--paper=B5")}, 2,
            "almavera-render: --paper: 'B5' is not a paper size (A4, A3, A5 or Letter)");
        row("landscape paper without paper", {QStringLiteral("--out=OUT/page.pdf"), QStringLiteral("--landscape-paper")}, 2,
            "almavera-render: --landscape-paper needs a --paper to turn");
        row("week start", {out, QStringLiteral("--week-start=sun")}, 2,
            "almavera-render: --week-start: 'sun' is not a weekday (monday, tuesday, ... sunday)");
        // "fr" is treated as the name of a file, so the message speaks of reading. It ends in ": "
        // because the system's reason follows.
        row("holidays of no known country", {out, QStringLiteral("--holidays=fr")}, 2,
            "almavera-render: --holidays: cannot read 'fr': ");
        row("holidays from a folder", {out, QStringLiteral("--holidays=PICTURES")}, 2,
            "almavera-render: --holidays: cannot read 'PICTURES': ");
        // Two --holidays options are accepted together, unlike two --year options; the error
        // concerns only the line in the second.
        row("holidays file with a bad line", {out, QStringLiteral("--holidays=it"), QStringLiteral("--holidays=PICTURES/feste.txt")}, 2,
            "almavera-render: --holidays: PICTURES/feste.txt:3: 'Natale' is not a date (YYYY-MM-DD or MM-DD)");
        // A hostile file: the line quoted by a short excerpt with its controls escaped, a
        // long line and a file over 1 MiB (which a 100 MB line makes) refused without
        // being quoted or read whole.
        row("holiday line with control characters", {out, QStringLiteral("--holidays=PICTURES/controls.txt")}, 2,
            "almavera-render: --holidays: PICTURES/controls.txt:2: 'Natale\\x1b[31m\\x07\\x00 e Santo Stefano,…' is not a "
            "date (YYYY-MM-DD or MM-DD)");
        // The message gives the limit and the line number but quotes nothing of the line.
        row("holiday line of 5000 bytes", {out, QStringLiteral("--holidays=PICTURES/long.txt")}, 2,
            "almavera-render: --holidays: PICTURES/long.txt:2: the line is over 1000 bytes long, too long for a date");
        row("holiday file over 1 MiB", {out, QStringLiteral("--holidays=PICTURES/large.txt")}, 2,
            "almavera-render: --holidays: 'PICTURES/large.txt' is over 1048576 bytes, too large for a holiday file");
        row("holiday colour without holidays", {out, QStringLiteral("--holiday-colour=red")}, 2,
            "almavera-render: --holiday-colour needs --holidays");
        row("holiday colour", {out, QStringLiteral("--holidays=it"), QStringLiteral("--holiday-colour=reddish")}, 2,
            "almavera-render: --holiday-colour: 'reddish' is not a colour (#RRGGBB or a colour name)");
        row("missing picture", {out, QStringLiteral("--picture=PICTURES/none.jpg")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/none.jpg': Cannot open file PICTURES/none.jpg");
        // The "…" stands for the reader's own words, which this table does not fix; the text
        // before and after it must match.
        row("JPEG data under .bmp", {out, QStringLiteral("--picture=PICTURES/jpeg-named.bmp")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/jpeg-named.bmp': … (the file holds a JPEG picture, but the "
            "name's extension chooses the reader: " + readers);
        // 0x42 0x4d are the letters BM with which a BMP file begins.
        row("BMP data under .jpg", {out, QStringLiteral("--picture=PICTURES/bmp-named.jpg")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/bmp-named.jpg': Not a JPEG file: starts with 0x42 0x4d (the "
            "file holds a BMP picture, but the name's extension chooses the reader: " + readers);
        row("JPEG data under .heic", {out, QStringLiteral("--picture=PICTURES/jpeg-named.heic")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/jpeg-named.heic': … (the file holds a JPEG picture, but the "
            "name's extension chooses the reader: " + readers);
        row("BMP data under .png", {out, QStringLiteral("--picture=PICTURES/bmp-named.png")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/bmp-named.png': invalid signature (the file holds a BMP "
            "picture, but the name's extension chooses the reader: " + readers);
        row("CMYK JPEG", {out, QStringLiteral("--picture=PICTURES/cmyk.jpg")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/cmyk.jpg': Unsupported color conversion request (the picture is a four-colour "
            "CMYK JPEG; only greyscale and colour RGB JPEG pictures can be read)");
        // Both the year and the picture are wrong. Status 2 with the year's message shows that the
        // options are checked before the picture is opened.
        row("bad year before bad picture", {out, QStringLiteral("--picture=PICTURES/none.jpg"), QStringLiteral("--year=x")}, 2,
            "almavera-render: --year: 'x' is not a valid integer value");
        row("unknown output extension", {QStringLiteral("--out=OUT/page.tiff")}, 2,
            "almavera-render: --out: 'OUT/page.tiff' does not end in .bmp, .jpg, .jpeg, .png or .pdf; give --format to "
            "name the format");
        row("output name without extension", {QStringLiteral("--out=OUT/page")}, 2,
            "almavera-render: --out: 'OUT/page' does not end in .bmp, .jpg, .jpeg, .png or .pdf; give --format to name the "
            "format");
        // A lone "-" means standard output, so there is no extension to choose the format by.
        row("standard output without a format", {QStringLiteral("--out=-")}, 2,
            "almavera-render: --out -: standard output has no name to tell the format; give --format (bmp, jpeg, png or pdf)");
        row("unknown format", {out, QStringLiteral("--format=gif")}, 2,
            "almavera-render: --format: 'gif' is not a format (bmp, jpeg, png or pdf)");
        // The counterpart of helpAndVersion()'s check that the help text does not mention this
        // option.
        row("help-all is no option", {QStringLiteral("--help-all")}, 2, "almavera-render: Unknown option 'help-all'.");
        // One row for each format, because each must report a failed creation in the same words.
        row("BMP into a missing folder", {QStringLiteral("--out=OUT/none/page.bmp")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.bmp (No such file or directory)");
        row("JPEG into a missing folder", {QStringLiteral("--out=OUT/none/page.jpg")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.jpg (No such file or directory)");
        row("PNG into a missing folder", {QStringLiteral("--out=OUT/none/page.png")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.png (No such file or directory)");
        row("PDF into a missing folder", {QStringLiteral("--out=OUT/none/page.pdf")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.pdf (No such file or directory)");
        // On /dev/full the opening succeeds and each write fails for want of space, so this
        // reaches the write error, not the creation error. --format is needed because the name has
        // no extension.
        row("full disk", {QStringLiteral("--out=/dev/full"), QStringLiteral("--format=png")}, 4,
            "almavera-render: --out: Stream write error writing '/dev/full' (No space left on device)");
        // OUT is the folder itself here, again with a format given because its name has none.
        row("output is a folder", {QStringLiteral("--out=OUT"), QStringLiteral("--format=jpeg")}, 4,
            "almavera-render: --out: Cannot create file OUT (Is a directory)");
    }

    // The message column names the output folder OUT and the pictures' folder PICTURES;
    // a message ending in ": " is checked up to there (the reader's own words follow), and
    // one holding "…" at both ends round the reader's words.
    void failure()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Takes its text by value, so the table's string stays as it was and the copy is changed
        // and returned.
        const auto placed = [this](QString text) {
            return text.replace(QLatin1String("OUT"), m_out).replace(QLatin1String("PICTURES"), m_pictures);
        };
        for (QString &argument : arguments)
            argument = placed(argument);
        const RendererProcess run = RendererProcess::run(arguments);
        QCOMPARE(run.exitCode, status);
        // Nothing may reach standard output on failure, as a caller who pipes the page onwards
        // would take it for picture data.
        QCOMPARE(run.standardOutput, QByteArray());
        const QString error = QString::fromUtf8(run.standardError);
        // Exactly one line break, at the very end: a message spread over two lines or lacking its
        // line end fails.
        QVERIFY2(error.endsWith(QLatin1Char('\n')) && error.count(QLatin1Char('\n')) == 1, qPrintable(error));
        if (message.contains(QStringLiteral("…"))) {
            // For the JPEG under .bmp this gives a start up to "jpeg-named.bmp': " and an end from
            // " (the file holds a JPEG picture". The row with control characters comes here too,
            // because its expected excerpt holds a "…" of its own.
            const QStringList ends = placed(message).split(QStringLiteral("…"));
            QVERIFY2(error.startsWith(ends.first()) && error.chopped(1).endsWith(ends.last()), qPrintable(error));
        } else if (message.endsWith(QLatin1String(": ")))
            QVERIFY2(error.startsWith(placed(message)) && error.size() > message.size() + 1, qPrintable(error));
        else
            QCOMPARE(error.chopped(1), placed(message));
        // Also empty where the output's own folder was missing, so the renderer must not fall back
        // to writing beside it.
        QCOMPARE(filesIn(m_out), QStringList());
    }

    void readOnlyOutputStaysAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("BMP") << "page.bmp";
        QTest::newRow("JPEG") << "page.jpg";
        QTest::newRow("PNG") << "page.png";
    }

    // The folder stays writable, so a page written under another name and renamed over the old one
    // would get past the read-only mark; the test demands a refusal instead. It relies on file
    // permissions, which do not bind root.
    void readOnlyOutputStaysAsItWas()
    {
        QFETCH(QString, name);
        const QString target = m_out + QLatin1Char('/') + name;
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old page");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const RendererProcess run = RendererProcess::run({QStringLiteral("--out"), target});
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(QString::fromUtf8(run.standardError), QStringLiteral("almavera-render: --out: Cannot create file %1 (Permission denied)\n").arg(target));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old page"));
        // The old page must be alone in its folder, with no temporary file next to it.
        QCOMPARE(filesIn(m_out), QStringList{name});
    }

    // Pages are written year by year: one that cannot be written stops the run, the
    // pages before it stay whole and no later one is made.
    void multiYearRunStopsAtTheFirstUnwritablePage()
    {
        // 2030 and 2032 get a folder and 2031 does not, so the failure falls in the middle of the
        // range, with a writable year after it.
        QVERIFY(QDir().mkpath(m_out + QStringLiteral("/2030")));
        QVERIFY(QDir().mkpath(m_out + QStringLiteral("/2032")));
        const RendererProcess run =
            RendererProcess::run({QStringLiteral("--years=2030-2032"), QStringLiteral("--out=%1/%Y/page.png").arg(m_out)});
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(QString::fromUtf8(run.standardError),
                 QStringLiteral("almavera-render: --out: Cannot create file %1/2031/page.png (No such file or directory)\n").arg(m_out));
        QCOMPARE(filesIn(m_out + QStringLiteral("/2030")), QStringList{QStringLiteral("page.png")});
        // Reading the page back and checking its size shows that it is a whole picture, which its
        // name alone would not.
        QCOMPARE(QImage(m_out + QStringLiteral("/2030/page.png")).size(), QSize(492, 692));
        QCOMPARE(filesIn(m_out + QStringLiteral("/2032")), QStringList());
    }

    void helpAndVersion()
    {
        const RendererProcess help = RendererProcess::run({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        const QString text = QString::fromUtf8(help.standardOutput);
        QVERIFY2(text.startsWith(QLatin1String("Usage: almavera-render [options]\n")), qPrintable(text));
        // "--year " has a space at its end because "--years" would otherwise satisfy the search
        // for it.
        for (const char *option : {"--layout", "--year ", "--years", "--picture", "--stretch", "--title-font", "--month-font",
                                   "--title-colour", "--names-colour", "--grid-colour", "--background", "--week-start",
                                   "--holidays", "--holiday-colour", "--no-selection", "--out", "--format"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
        QVERIFY(!text.contains(QLatin1String("--help-all")));
        QVERIFY(text.contains(QLatin1String("Exit status: 0 written, 1 other failure, 2 bad option or year, 3 picture not\n"
                                            "readable, 4 output not writable.")));
        const RendererProcess version = RendererProcess::run({QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        // ALMAVERA_VERSION is a string literal that the compiler joins to its neighbours, so the
        // whole output is compared, line end included.
        QCOMPARE(version.standardOutput, QByteArray("almavera-render " ALMAVERA_VERSION "\n"));
    }

    // A picture or holiday file that is a named pipe or an endless device is refused at
    // once, before it is opened; made in a folder of the test's own.
    void inputsThatAreNoRegularFiles_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");   // after "almavera-render: "; DIR the folder
        QTest::newRow("picture, named pipe .jpg") << "--picture=DIR/pipe.jpg" << "--picture: cannot read 'DIR/pipe.jpg': Not a regular file";
        QTest::newRow("picture, named pipe .bmp") << "--picture=DIR/pipe.bmp" << "--picture: cannot read 'DIR/pipe.bmp': Not a regular file";
        QTest::newRow("picture, link to an endless device")
            << "--picture=DIR/zero.jpg" << "--picture: cannot read 'DIR/zero.jpg': Not a regular file";
        QTest::newRow("holidays, named pipe") << "--holidays=DIR/pipe" << "--holidays: cannot read 'DIR/pipe': Not a regular file";
        QTest::newRow("holidays, link to an endless device")
            << "--holidays=DIR/zero.txt" << "--holidays: cannot read 'DIR/zero.txt': Not a regular file";
    }

    // Nobody writes to the pipes, so opening one for reading in the usual way would wait without
    // end, and reading /dev/zero would never reach an end of file. The run must therefore refuse
    // them by their type.
    void inputsThatAreNoRegularFiles()
    {
        QFETCH(QString, option);
        QFETCH(QString, message);
        QTemporaryDir dir;
        for (const char *pipe : {"pipe.jpg", "pipe.bmp", "pipe"})
            QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QLatin1String(pipe))).constData(), 0644), 0);
        // The links end in an ordinary extension but lead to the device, so a check that looks at
        // the link's own type or name would not notice.
        for (const char *zero : {"zero.jpg", "zero.txt"})
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QLatin1String(zero))));
        const RendererProcess run =
            RendererProcess::run({option.replace(QLatin1String("DIR"), dir.path()), QStringLiteral("--out=%1/page.png").arg(dir.path())},
                                 {}, 10000);
        // Status 2 holds for the pictures here as well, whereas the unreadable pictures in
        // failure_data() give 3.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QString::fromUtf8(run.standardError),
                 QStringLiteral("almavera-render: %1\n").arg(message.replace(QLatin1String("DIR"), dir.path())));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("page.png"))));
    }

    // An existing output that is not a regular file takes the page as a stream and stays
    // what it was: a named pipe of the test's own, and a terminal (a pseudo-terminal
    // the test opens, reached through a link whose name gives the format).
    void outputsThatAreStreams_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::newRow("named pipe") << false;
        QTest::newRow("terminal") << true;
    }

    void outputsThatAreStreams()
    {
        QFETCH(bool, terminal);
        const QString reference = m_out + QStringLiteral("/reference.png");
        // The same year drawn into a regular file supplies the bytes that the stream must deliver.
        QCOMPARE(RendererProcess::run({QStringLiteral("--year=2027"), QStringLiteral("--out"), reference}).exitCode, 0);
        const QByteArray expected = fileContents(reference);
        QVERIFY(!expected.isEmpty());

        const QString stream = m_out + QStringLiteral("/stream.png");
        int readEnd = -1;
        int terminalEnd = -1;
        if (terminal) {
            QCOMPARE(openpty(&readEnd, &terminalEnd, nullptr, nullptr, nullptr), 0);
            // In its usual mode a terminal rewrites output, for example a line feed as carriage
            // return and line feed, which would alter the PNG's bytes. Raw mode passes them
            // unchanged.
            termios raw;
            QCOMPARE(tcgetattr(terminalEnd, &raw), 0);
            cfmakeraw(&raw);
            QCOMPARE(tcsetattr(terminalEnd, TCSANOW, &raw), 0);
            QVERIFY(QFile::link(QString::fromLocal8Bit(ttyname(terminalEnd)), stream));
        } else {
            QCOMPARE(mkfifo(QFile::encodeName(stream).constData(), 0644), 0);
            // O_NONBLOCK lets the reading end open at once although no writer exists yet. With a
            // reader in place, the renderer's opening of the pipe for writing does not have to
            // wait either.
            readEnd = open(QFile::encodeName(stream).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(readEnd >= 0);
        }
        const mode_t type = typeOf(stream);
        QByteArray received;
        // The reader has to run alongside the renderer: a pipe or terminal holds only a limited
        // amount, and a larger page would leave the renderer waiting for someone to empty it.
        std::thread reader([&] { received = readBytes(readEnd, expected.size()); });
        const RendererProcess run = RendererProcess::run({QStringLiteral("--year=2027"), QStringLiteral("--out"), stream});
        // Only after the join may received be looked at, since the thread writes to it until then.
        reader.join();
        pollfd more{readEnd, POLLIN, 0};
        // Nothing is left when poll reports nothing, reports only a hang-up, or the read brings no
        // byte. The pollfd serves merely as a place for that one byte.
        const bool nothingMore = poll(&more, 1, 0) == 0 || !(more.revents & POLLIN) || read(readEnd, &more, 1) <= 0;
        const mode_t typeAfter = typeOf(stream);
        // Closed before the checks, because a failing check leaves the function at once. The
        // terminal's own end has stayed open up to here, so the terminal does not hang up while it
        // is being read.
        close(readEnd);
        if (terminalEnd >= 0)
            close(terminalEnd);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(received == expected);
        QVERIFY(nothingMore);
        QCOMPARE(typeAfter, type);
        // Looks at the entry itself: the link must still be a link and the pipe a pipe, not a
        // regular file put in its place.
        QCOMPARE(typeOf(stream, false), terminal ? mode_t(S_IFLNK) : mode_t(S_IFIFO));
        // QDir::System is needed for the pipe to be listed at all. Two entries and no more means
        // that no temporary file was left.
        QCOMPARE(QDir(m_out).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{QStringLiteral("reference.png"), QStringLiteral("stream.png")}));
    }

    // "--out -" writes the very file that a named output gets; --format names the
    // format whatever the name says.
    void standardOutputAndFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("extension");
        QTest::newRow("PNG") << "png" << "png";
        QTest::newRow("BMP") << "bmp" << "bmp";
        QTest::newRow("JPEG") << "jpeg" << "jpg";
        // Shows both that "JPG" is accepted beside "jpeg" and that capitals do not matter.
        QTest::newRow("JPEG in capitals") << "JPG" << "jpg";
    }

    void standardOutputAndFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, extension);
        const QString reference = m_out + QStringLiteral("/reference.") + extension;
        // The extension .out names no format, so only --format can have chosen it.
        const QString named = m_out + QStringLiteral("/named.out");
        QCOMPARE(RendererProcess::run({QStringLiteral("--year=2027"), QStringLiteral("--out"), reference}).exitCode, 0);
        QCOMPARE(RendererProcess::run({QStringLiteral("--year=2027"), QStringLiteral("--out"), named, QStringLiteral("--format"), format})
                     .exitCode,
                 0);
        const RendererProcess run =
            RendererProcess::run({QStringLiteral("--year=2027"), QStringLiteral("--out=-"), QStringLiteral("--format=") + format});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.standardError, QByteArray());
        const QByteArray expected = fileContents(reference);
        // Guards the comparisons that follow: two empty outputs would otherwise count as equal.
        QVERIFY(expected.size() > 1000);
        QVERIFY(run.standardOutput == expected);
        QVERIFY(fileContents(named) == expected);
    }

    // An output that is the picture or a holiday file, by its own name, another link to
    // it or a symbolic link, is refused before anything is written.
    void outputThatIsAnInput_data()
    {
        QTest::addColumn<QString>("input");    // option of the input, its file DIR/photo.jpg or DIR/feste.txt
        QTest::addColumn<QString>("output");   // how the output reaches it
        QTest::addColumn<QString>("message");
        QTest::newRow("the picture by its own name") << "--picture=DIR/photo.jpg" << "DIR/photo.jpg"
                                                     << "--out: 'DIR/photo.jpg' is the picture ('DIR/photo.jpg'); the page would replace it";
        QTest::newRow("the picture through a second link")
            << "--picture=DIR/photo.jpg" << "DIR/hard.jpg" << "--out: 'DIR/hard.jpg' is the picture ('DIR/photo.jpg'); the page would replace it";
        QTest::newRow("the picture through a symbolic link")
            << "--picture=DIR/photo.jpg" << "DIR/soft.jpg" << "--out: 'DIR/soft.jpg' is the picture ('DIR/photo.jpg'); the page would replace it";
        // Of the years 2025 to 2027 only 2026.jpg leads to the photo, so the names of all the
        // years have to be checked before the page for 2025 is written.
        QTest::newRow("the picture in a range of years")
            << "--picture=DIR/photo.jpg" << "DIR/%Y.jpg" << "--out: 'DIR/2026.jpg' is the picture ('DIR/photo.jpg'); the page would replace it";
        QTest::newRow("a holiday file") << "--holidays=DIR/feste.txt" << "DIR/feste.txt"
                                        << "--out: 'DIR/feste.txt' is a holiday file ('DIR/feste.txt'); the page would replace it";
    }

    void outputThatIsAnInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const auto placed = [&dir](QString text) { return text.replace(QLatin1String("DIR"), dir.path()); };
        const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(photo, "JPG"));
        // The link's target is relative and is looked up from the link's own folder, so it leads
        // to the photo next to it.
        QVERIFY(QFile::link(QStringLiteral("photo.jpg"), dir.filePath(QStringLiteral("soft.jpg"))));
        // A hard link is a second name for the same file and has no target path to compare, so the
        // renderer has to recognise the file itself.
        QCOMPARE(link(QFile::encodeName(photo).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hard.jpg"))).constData()), 0);
        QVERIFY(QFile::link(QStringLiteral("photo.jpg"), dir.filePath(QStringLiteral("2026.jpg"))));
        writeFile(dir.filePath(QStringLiteral("feste.txt")), "06-29\n");
        const QByteArray photoBytes = fileContents(photo);
        // Taken after all the inputs and links are made and before the run, so that any page or
        // temporary file added later shows as a difference.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        // The format is given in every row because feste.txt has no picture extension and would
        // otherwise be refused for that.
        QStringList arguments{placed(input), QStringLiteral("--out"), placed(output), QStringLiteral("--format=jpeg")};
        if (output.contains(QLatin1String("%Y")))
            arguments << QStringLiteral("--years=2025-2027");
        const RendererProcess run = RendererProcess::run(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QString::fromUtf8(run.standardError), QStringLiteral("almavera-render: %1\n").arg(placed(message)));
        // The photo's bytes are compared as well as the folder's listing, since a page written
        // over the photo would leave the names unchanged.
        QVERIFY(fileContents(photo) == photoBytes);
        QCOMPARE(fileContents(dir.filePath(QStringLiteral("feste.txt"))), QByteArray("06-29\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
    }

private:
    QTemporaryDir m_dir;
    // Set once in initTestCase() and replaces PICTURES in the table of failure_data().
    QString m_pictures;
    // The output folder of the current row, set anew by init(); it replaces OUT in the same table.
    QString m_out;
    int m_run = 0;
};

ALMAVERA_TEST_MAIN(TestRenderFailures)
#include "tst_renderfailures.moc"

#include "RendererProcess.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Every failure: one line on standard error, a documented exit status, and no file
// left half-written.
class TestRenderFailures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pictures = m_dir.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(m_pictures));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QVERIFY(photo.save(m_pictures + QStringLiteral("/jpeg-named.bmp"), "JPG"));
        QVERIFY(photo.save(m_pictures + QStringLiteral("/bmp-named.jpg"), "BMP"));
        QFile holidays(m_pictures + QStringLiteral("/feste.txt"));
        QVERIFY(holidays.open(QIODevice::WriteOnly));
        holidays.write("# Roma\n06-29\nNatale\n");
    }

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

        const QString out = QStringLiteral("--out=OUT/page.bmp");
        const auto row = [](const char *name, QStringList arguments, int status, const char *message) {
            QTest::newRow(name) << arguments << status << QString::fromUtf8(message);
        };
        row("unknown option", {QStringLiteral("--colour=red"), out}, 2, "almavera-render: Unknown option 'colour'.");
        row("missing value", {out, QStringLiteral("--year")}, 2, "almavera-render: Missing value after '--year'.");
        row("argument that is no option", {out, QStringLiteral("2009")}, 2, "almavera-render: unexpected argument '2009'");
        row("no output", {QStringLiteral("--year=2009")}, 2, "almavera-render: --out FILE is required");
        row("option given twice", {out, QStringLiteral("--year=2009"), QStringLiteral("--year=2010")}, 2,
            "almavera-render: --year is given more than once");
        row("layout", {out, QStringLiteral("--layout=square")}, 2,
            "almavera-render: --layout: 'square' is neither portrait nor landscape");
        row("year not a number", {out, QStringLiteral("--year=2009 ")}, 2,
            "almavera-render: --year: '2009 ' is not a valid integer value");
        row("empty year", {out, QStringLiteral("--year=")}, 2, "almavera-render: --year: '' is not a valid integer value");
        row("year beyond 9999", {out, QStringLiteral("--year=10000")}, 2,
            "almavera-render: --year: Invalid argument to date encode");
        row("year 0", {out, QStringLiteral("--year=0")}, 2, "almavera-render: --year: '0' is not a year from 1 to 9999");
        row("negative year", {out, QStringLiteral("--year=-2009")}, 2,
            "almavera-render: --year: '-2009' is not a year from 1 to 9999");
        row("colour", {out, QStringLiteral("--background=#12345")}, 2,
            "almavera-render: --background: '#12345' is not a colour (#RRGGBB or a colour name)");
        row("transparent is no colour", {out, QStringLiteral("--grid-colour=transparent")}, 2,
            "almavera-render: --grid-colour: 'transparent' is not a colour (#RRGGBB or a colour name)");
        row("font without height", {out, QStringLiteral("--title-font=MS Serif")}, 2,
            "almavera-render: --title-font: 'MS Serif' is not a font "
            "(FACE,HEIGHT[,bold][,italic][,underline][,strikeout][,COLOUR])");
        row("font height 0", {out, QStringLiteral("--month-font=MS Serif,0")}, 2,
            "almavera-render: --month-font: 'MS Serif,0' is not a font (the height is a whole number from -999 to 999, not 0)");
        row("font colour in the font", {out, QStringLiteral("--month-font=MS Serif,-8,heavy")}, 2,
            "almavera-render: --month-font: 'heavy' is not a colour (#RRGGBB or a colour name)");
        row("years and year", {QStringLiteral("--out=OUT/%Y.bmp"), QStringLiteral("--year=1"), QStringLiteral("--years=1-2")}, 2,
            "almavera-render: --year and --years exclude each other");
        row("years without %Y", {out, QStringLiteral("--years=2024-2025")}, 2,
            "almavera-render: --years needs an output name holding %Y");
        row("years backwards", {QStringLiteral("--out=OUT/%Y.bmp"), QStringLiteral("--years=2025-2024")}, 2,
            "almavera-render: --years: '2025-2024' is not a year or a range of years FROM-TO, from 1 to 9999");
        row("stretch without a picture", {out, QStringLiteral("--stretch")}, 2,
            "almavera-render: --stretch needs a --picture to stretch");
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
        row("holidays of no known country", {out, QStringLiteral("--holidays=fr")}, 2,
            "almavera-render: --holidays: cannot read 'fr': ");
        row("holidays from a folder", {out, QStringLiteral("--holidays=PICTURES")}, 2,
            "almavera-render: --holidays: cannot read 'PICTURES': ");
        row("holidays file with a bad line", {out, QStringLiteral("--holidays=it"), QStringLiteral("--holidays=PICTURES/feste.txt")}, 2,
            "almavera-render: --holidays: PICTURES/feste.txt:3: 'Natale' is not a date (YYYY-MM-DD or MM-DD)");
        row("holiday colour without holidays", {out, QStringLiteral("--holiday-colour=red")}, 2,
            "almavera-render: --holiday-colour needs --holidays");
        row("holiday colour", {out, QStringLiteral("--holidays=it"), QStringLiteral("--holiday-colour=reddish")}, 2,
            "almavera-render: --holiday-colour: 'reddish' is not a colour (#RRGGBB or a colour name)");
        row("missing picture", {out, QStringLiteral("--picture=PICTURES/none.jpg")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/none.jpg': Cannot open file PICTURES/none.jpg");
        row("JPEG data under .bmp", {out, QStringLiteral("--picture=PICTURES/jpeg-named.bmp")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/jpeg-named.bmp': … (the file holds a JPEG picture, but the "
            "name's extension chooses the reader: .bmp reads BMP, any other name JPEG)");
        row("BMP data under .jpg", {out, QStringLiteral("--picture=PICTURES/bmp-named.jpg")}, 3,
            "almavera-render: --picture: cannot read 'PICTURES/bmp-named.jpg': JPEG error #53 (the file holds a BMP "
            "picture, but the name's extension chooses the reader: .bmp reads BMP, any other name JPEG)");
        row("bad year before bad picture", {out, QStringLiteral("--picture=PICTURES/none.jpg"), QStringLiteral("--year=x")}, 2,
            "almavera-render: --year: 'x' is not a valid integer value");
        row("BMP into a missing folder", {QStringLiteral("--out=OUT/none/page.bmp")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.bmp");
        row("JPEG into a missing folder", {QStringLiteral("--out=OUT/none/page.jpg")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.jpg");
        row("PNG into a missing folder", {QStringLiteral("--out=OUT/none/page.png")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.png");
        row("PDF into a missing folder", {QStringLiteral("--out=OUT/none/page.pdf")}, 4,
            "almavera-render: --out: Cannot create file OUT/none/page.pdf");
        row("output is a folder", {QStringLiteral("--out=OUT"), QStringLiteral("--format=jpeg")}, 4,
            "almavera-render: --out: Cannot create file OUT");
    }

    // The message column names the output folder OUT and the pictures' folder PICTURES;
    // a message ending in ": " is checked up to there (the reader's own words follow), and
    // one holding "…" at both ends round the reader's words.
    void failure()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const auto placed = [this](QString text) {
            return text.replace(QLatin1String("OUT"), m_out).replace(QLatin1String("PICTURES"), m_pictures);
        };
        for (QString &argument : arguments)
            argument = placed(argument);
        const RendererProcess run = RendererProcess::run(arguments);
        QCOMPARE(run.exitCode, status);
        QCOMPARE(run.standardOutput, QByteArray());
        const QString error = QString::fromUtf8(run.standardError);
        QVERIFY2(error.endsWith(QLatin1Char('\n')) && error.count(QLatin1Char('\n')) == 1, qPrintable(error));
        if (message.contains(QStringLiteral("…"))) {
            const QStringList ends = placed(message).split(QStringLiteral("…"));
            QVERIFY2(error.startsWith(ends.first()) && error.chopped(1).endsWith(ends.last()), qPrintable(error));
        } else if (message.endsWith(QLatin1String(": ")))
            QVERIFY2(error.startsWith(placed(message)) && error.size() > message.size() + 1, qPrintable(error));
        else
            QCOMPARE(error.chopped(1), placed(message));
        QCOMPARE(filesIn(m_out), QStringList());
    }

    void readOnlyOutputStaysAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("BMP") << "page.bmp";
        QTest::newRow("JPEG") << "page.jpg";
        QTest::newRow("PNG") << "page.png";
    }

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
        QCOMPARE(QString::fromUtf8(run.standardError), QStringLiteral("almavera-render: --out: Cannot create file %1\n").arg(target));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old page"));
        QCOMPARE(filesIn(m_out), QStringList{name});
    }

    // Pages are written year by year: one that cannot be written stops the run, the
    // pages before it stay whole and no later one is made.
    void multiYearRunStopsAtTheFirstUnwritablePage()
    {
        QVERIFY(QDir().mkpath(m_out + QStringLiteral("/2030")));
        QVERIFY(QDir().mkpath(m_out + QStringLiteral("/2032")));
        const RendererProcess run =
            RendererProcess::run({QStringLiteral("--years=2030-2032"), QStringLiteral("--out=%1/%Y/page.png").arg(m_out)});
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(QString::fromUtf8(run.standardError),
                 QStringLiteral("almavera-render: --out: Cannot create file %1/2031/page.png\n").arg(m_out));
        QCOMPARE(filesIn(m_out + QStringLiteral("/2030")), QStringList{QStringLiteral("page.png")});
        QCOMPARE(QImage(m_out + QStringLiteral("/2030/page.png")).size(), QSize(492, 692));
        QCOMPARE(filesIn(m_out + QStringLiteral("/2032")), QStringList());
    }

    void helpAndVersion()
    {
        const RendererProcess help = RendererProcess::run({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        const QString text = QString::fromUtf8(help.standardOutput);
        QVERIFY2(text.startsWith(QLatin1String("Usage: almavera-render [options]\n")), qPrintable(text));
        for (const char *option : {"--layout", "--year ", "--years", "--picture", "--stretch", "--title-font", "--month-font",
                                   "--title-colour", "--names-colour", "--grid-colour", "--background", "--week-start",
                                   "--holidays", "--holiday-colour", "--out"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
        QVERIFY(text.contains(QLatin1String("Exit status: 0 written, 1 other failure, 2 bad option or year, 3 picture not\n"
                                            "readable, 4 output not writable.")));
        const RendererProcess version = RendererProcess::run({QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.standardOutput, QByteArray("almavera-render " ALMAVERA_VERSION "\n"));
    }

private:
    QTemporaryDir m_dir;
    QString m_pictures;
    QString m_out;
    int m_run = 0;
};

ALMAVERA_TEST_MAIN(TestRenderFailures)
#include "tst_renderfailures.moc"

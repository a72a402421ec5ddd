// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "page/Failure.h"
#include "render/ColourText.h"
#include "render/FontText.h"
#include "render/HolidayFile.h"
#include "render/RenderCommandLine.h"
#include "render/RenderFailure.h"
#include "render/WeekStartText.h"

#include <QFile>
#include <QTemporaryDir>

// Checks how the renderer's option texts, its command line and its holiday files are parsed, for
// accepted as well as refused input. Most tests come in pairs: a function ending in _data fills a
// table, and Qt Test runs its partner once per row, with QFETCH picking the cells by column name.
// A refused row carries a marker value in an expected column, which sends the partner to check for
// a Failure instead of a result. The last two tests have no table and go through RenderCommandLine
// from arguments to finished options. TFont is registered as a metatype because test columns hold
// their cells as QVariant.
Q_DECLARE_METATYPE(TFont)

// The value syntaxes of the renderer's options and the pages a run makes.
class TestRenderOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected number has blue in the high byte and red in the low one, so "#102030" (red 10,
    // green 20, blue 30) becomes 0x302010. A valid colour is never negative here, which leaves -1
    // free as the marker for refusal.
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");   // 0x00BBGGRR, or -1 when refused
        QTest::newRow("#RRGGBB") << "#102030" << 0x302010;
        QTest::newRow("hex digits in any case") << "#aBcDeF" << 0xEFCDAB;
        QTest::newRow("name") << "navy" << 0x800000;
        QTest::newRow("name in any case") << "LightSteelBlue" << 0xDEC4B0;
        // QColor itself would read "#123", an eight-digit value with alpha and "transparent".
        // These rows hold ColourText to a narrower syntax: exactly six hex digits or the name of
        // an opaque colour.
        QTest::newRow("short hex") << "#123" << -1;
        QTest::newRow("with alpha") << "#80102030" << -1;
        QTest::newRow("transparent") << "transparent" << -1;
        QTest::newRow("unknown name") << "reddish" << -1;
        QTest::newRow("function") << "rgb(1,2,3)" << -1;
        QTest::newRow("blank around") << " navy" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // The early return matters: without it a refused row would go on to the comparison below
        // and call parse again outside the exception check.
        if (value < 0) {
            QVERIFY_THROWS_EXCEPTION(Failure, ColourText::parse(text));
            return;
        }
        QCOMPARE(ColourText::parse(text), TColor(std::int32_t(value)));
    }

    // A default-constructed TFont marks a refused row, recognised in fonts() by its empty name. An
    // accepted row therefore must name a face.
    void fonts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TFont>("font");
        // The option text has no place for a charset, so DefaultCharset is expected throughout.
        // Rows that give no colour expect clWindowText, and rows without style words expect style
        // 0.
        const auto font = [](const char *name, int height, TColor colour, int style) {
            return TFont{QString::fromUtf8(name), height, TFont::DefaultCharset, colour, style};
        };
        QTest::newRow("face and character height") << "MS Serif,-8" << font("MS Serif", -8, clWindowText, 0);
        QTest::newRow("cell height") << "MS Serif,8" << font("MS Serif", 8, clWindowText, 0);
        // Face and height have fixed places, while the words after them may come in any order.
        // Blanks around the commas are dropped, also after the face name, so "Liberation Sans "
        // must compare equal to "Liberation Sans".
        QTest::newRow("styles and colour in any order")
            << "Liberation Sans , -20 , strikeout, #102030 ,bold,italic,underline"
            << font("Liberation Sans", -20, TColor(std::int32_t(0x302010)),
                    TFont::Bold | TFont::Italic | TFont::Underline | TFont::StrikeOut);
        // The height may have either sign but a magnitude of 1 to 999 only: -999 passes here,
        // while 0 and 1000 are refused below.
        QTest::newRow("largest height") << "DejaVu Sans,-999,maroon" << font("DejaVu Sans", -999, TColor(std::int32_t(0x000080)), 0);
        QTest::newRow("no height") << "MS Serif" << TFont{};
        QTest::newRow("no face") << ",-8" << TFont{};
        QTest::newRow("height 0") << "MS Serif,0" << TFont{};
        QTest::newRow("height too large") << "MS Serif,1000" << TFont{};
        QTest::newRow("height not a number") << "MS Serif,8px" << TFont{};
        // A second colour is an error; it does not replace the first.
        QTest::newRow("two colours") << "MS Serif,-8,red,blue" << TFont{};
        QTest::newRow("unknown word") << "MS Serif,-8,heavy" << TFont{};
    }

    void fonts()
    {
        QFETCH(QString, text);
        QFETCH(TFont, font);
        if (font.name.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Failure, FontText::parse(text));
            return;
        }
        QCOMPARE(FontText::parse(text), font);
    }

    // Year 0 is itself refused, so 0 in "from" can mark a refused row without clashing with a real
    // result. Both ends must lie within 1 to 9999, and the first may not exceed the second:
    // "9999-10000" fails on its end alone.
    void years_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");   // 0 when refused
        QTest::addColumn<int>("to");
        QTest::newRow("range") << "2024-2026" << 2024 << 2026;
        QTest::newRow("one year") << "2024-2024" << 2024 << 2024;
        QTest::newRow("whole range") << "1-9999" << 1 << 9999;
        QTest::newRow("backwards") << "2026-2024" << 0 << 0;
        QTest::newRow("year 0") << "0-3" << 0 << 0;
        QTest::newRow("past 9999") << "9999-10000" << 0 << 0;
        QTest::newRow("negative") << "-5-3" << 0 << 0;
        // A lone year is a range whose two ends are equal, the same result as "2024-2024".
        QTest::newRow("single year") << "2024" << 2024 << 2024;
        QTest::newRow("single year 0") << "0" << 0 << 0;
        // Unlike the font syntax, a range tolerates no blanks around its separator.
        QTest::newRow("blanks") << "2024 - 2026" << 0 << 0;
    }

    void years()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        if (from == 0) {
            QVERIFY_THROWS_EXCEPTION(Failure, YearRange::parse(text));
            return;
        }
        const YearRange range = YearRange::parse(text);
        QCOMPARE(range.from, from);
        QCOMPARE(range.to, to);
    }

    // Resolution is expected to be 96 when --dpi is absent, for PDF output too. The rows with
    // --dpi show 72 and 1200 accepted.
    void outputOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<QString>("paper");   // the page size's key, empty for none
        QTest::addColumn<bool>("landscapePaper");
        QTest::newRow("default") << QStringList{"--out=page.png"} << false << 96 << QString() << false;
        QTest::newRow("lowest resolution") << QStringList{"--out=page.bmp", "--dpi=72"} << false << 72 << QString() << false;
        QTest::newRow("highest resolution") << QStringList{"--out=page.jpg", "--dpi=1200"} << false << 1200 << QString() << false;
        QTest::newRow("PDF by its name, any case") << QStringList{"--out=PAGE.PDF"} << true << 96 << QString() << false;
        QTest::newRow("paper in any case") << QStringList{"--out=page.pdf", "--paper=letter"} << true << 96
                                           << QStringLiteral("Letter") << false;
        QTest::newRow("landscape paper") << QStringList{"--out=page.pdf", "--paper=A3", "--landscape-paper"} << true << 96
                                         << QStringLiteral("A3") << true;
        // The output name "-" has no suffix to tell the format by, so --format alone makes this
        // row a PDF.
        QTest::newRow("PDF by --format") << QStringList{"--out=-", "--format=PDF", "--paper=A4"} << true << 96
                                         << QStringLiteral("A4") << false;
        // The name ends in .pdf, yet "pdf" must come out false: an explicit --format wins over the
        // suffix.
        QTest::newRow("--format over the name") << QStringList{"--out=page.pdf", "--format=png", "--dpi=300"} << false << 300
                                                << QString() << false;
    }

    void outputOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, pdf);
        QFETCH(int, dotsPerInch);
        QFETCH(QString, paper);
        QFETCH(bool, landscapePaper);
        RenderCommandLine commandLine;
        // The program name is put in front because parse() expects a whole argument list, whose
        // first entry is not an option.
        QCOMPARE(commandLine.parse(QStringList{QStringLiteral("almavera-render")} + arguments),
                 RenderCommandLine::Request::Render);
        const RenderOptions &options = commandLine.options();
        QCOMPARE(options.pdf, pdf);
        QCOMPARE(options.dotsPerInch, dotsPerInch);
        // This comparison also guards the block below. For a row without paper the landscape
        // column is not looked at.
        QCOMPARE(options.paper.has_value(), !paper.isEmpty());
        if (options.paper) {
            QCOMPARE(options.paper->size.key(), paper);
            QCOMPARE(options.paper->landscape, landscapePaper);
        }
    }

    // Days count from 1 for Monday to 7 for Sunday, as in Qt::DayOfWeek, so 0 is free to mark
    // refusal. The number itself is not accepted as text: "7" is refused though "Sunday" gives 7.
    void weekStarts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startOfWeek");   // 0 when refused
        QTest::newRow("monday") << "monday" << 1;
        QTest::newRow("wednesday") << "wednesday" << 3;
        QTest::newRow("sunday in any case") << "Sunday" << 7;
        QTest::newRow("Italian") << "domenica" << 0;
        QTest::newRow("abbreviated") << "sun" << 0;
        QTest::newRow("number") << "7" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void weekStarts()
    {
        QFETCH(QString, text);
        QFETCH(int, startOfWeek);
        if (startOfWeek == 0) {
            QVERIFY_THROWS_EXCEPTION(Failure, WeekStartText::parse(text));
            return;
        }
        QCOMPARE(WeekStartText::parse(text), startOfWeek);
    }

    void holidayFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<QDate>>("marked");
        QTest::addColumn<QList<QDate>>("unmarked");
        QTest::addColumn<QString>("error");   // after "FILE:"; empty when read
        // Sundays are marked even with an empty file, so a date meant to prove something about the
        // file's content must not be one. 29 June 2026 is a Monday and 25 December 2026 a Friday;
        // keep to weekdays when adding rows.
        const QDate patron(2026, 6, 29);
        const QDate sunday(2026, 6, 28);
        const QDate christmas(2026, 12, 25);
        QTest::newRow("yearly day, Sundays, no Italian holidays")
            << QByteArray("06-29\n") << QList<QDate>{patron, patron.addYears(3), sunday} << QList<QDate>{christmas} << QString();
        QTest::newRow("one year's day")
            << QByteArray("2026-06-29\n") << QList<QDate>{patron} << QList<QDate>{patron.addYears(1)} << QString();
        QTest::newRow("comments, blanks, CRLF, no final newline")
            << QByteArray("# feste locali\r\n\r\n  06-29   # San Pietro e Paolo\r\n\t2027-12-07") << QList<QDate>{patron, QDate(2027, 12, 7)}
            << QList<QDate>{QDate(2026, 12, 7)} << QString();
        // Without a year, 29 February is valid, as some years have it. With a year it must exist
        // in that year, so 2027-02-29 is refused below.
        QTest::newRow("29 February") << QByteArray("02-29\n") << QList<QDate>{QDate(2028, 2, 29)} << QList<QDate>{} << QString();
        QTest::newRow("empty file") << QByteArray() << QList<QDate>{sunday} << QList<QDate>{patron} << QString();
        QTest::newRow("day beyond its month") << QByteArray("06-29\n\n02-30\n") << QList<QDate>{} << QList<QDate>{}
                                              << "3: '02-30' is not a date (YYYY-MM-DD or MM-DD)";
        QTest::newRow("29 February of a common year") << QByteArray("2027-02-29") << QList<QDate>{} << QList<QDate>{}
                                                      << "1: '2027-02-29' is not a date (YYYY-MM-DD or MM-DD)";
        QTest::newRow("month 13") << QByteArray("13-01") << QList<QDate>{} << QList<QDate>{}
                                  << "1: '13-01' is not a date (YYYY-MM-DD or MM-DD)";
        // The comment and the blanks around the date are gone before the text is quoted, so the
        // message shows '6-29' and not the whole line.
        QTest::newRow("one digit") << QByteArray("# ok\n6-29 # no") << QList<QDate>{} << QList<QDate>{}
                                   << "2: '6-29' is not a date (YYYY-MM-DD or MM-DD)";
        QTest::newRow("day first") << QByteArray("29/06") << QList<QDate>{} << QList<QDate>{}
                                   << "1: '29/06' is not a date (YYYY-MM-DD or MM-DD)";
        QTest::newRow("two dates on a line") << QByteArray("06-29 12-07") << QList<QDate>{} << QList<QDate>{}
                                             << "1: '06-29 12-07' is not a date (YYYY-MM-DD or MM-DD)";
        QTest::newRow("year 0") << QByteArray("0000-06-29") << QList<QDate>{} << QList<QDate>{}
                                << "1: '0000-06-29' is not a date (YYYY-MM-DD or MM-DD)";
        // The length 23 is given because the content holds a zero byte, at which a plain C string
        // would end; change it along with the text. The bytes C2 85 are one UTF-8 character,
        // U+0085, and so appear as the single escape \x85. A backslash is doubled, which keeps it
        // distinct from an escape.
        QTest::newRow("control characters escaped")
            << QByteArray("06-29\nNatale\x1b[31m\x07\0\xc2\x85\x7f\\", 23) << QList<QDate>{} << QList<QDate>{}
            << "2: 'Natale\\x1b[31m\\x07\\x00\\x85\\x7f\\\\' is not a date (YYYY-MM-DD or MM-DD)";
        // At 900 bytes the line is under the length limit, so it fails as a date, and the quote is
        // cut to 40 characters and an ellipsis.
        QTest::newRow("a long bad line quoted by its start")
            << QByteArray(900, 'y') << QList<QDate>{} << QList<QDate>{}
            << QString("1: '" + QString(40, QLatin1Char('y')) + QStringLiteral("…' is not a date (YYYY-MM-DD or MM-DD)"));
        // 5 bytes of date and 995 blanks make exactly 1000. The limit thus applies to the line
        // before trimming, since one more blank gets the next row refused.
        QTest::newRow("line of 1000 bytes") << QByteArray("06-29" + QByteArray(995, ' ')) << QList<QDate>{patron}
                                            << QList<QDate>{} << QString();
        QTest::newRow("line of 1001 bytes") << QByteArray("06-29" + QByteArray(996, ' ')) << QList<QDate>{} << QList<QDate>{}
                                            << "1: the line is over 1000 bytes long, too long for a date";
    }

    void holidayFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<QDate>, marked);
        QFETCH(QList<QDate>, unmarked);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("feste.txt"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes to disk; HolidayFile::read opens the file by name and
        // could otherwise find it incomplete.
        file.close();
        if (!error.isEmpty()) {
            // A hand-written try block is used here because the message has to be compared as
            // well, not just the exception's type. QFAIL leaves the function, so a read that
            // succeeds cannot reach the return below as a pass.
            try {
                HolidayFile::read(fileName);
                QFAIL("read without failure");
            } catch (const Failure &failure) {
                QCOMPARE(failure.message(), fileName + QLatin1Char(':') + error);
            }
            return;
        }
        const HolidayCalendar calendar = HolidayFile::read(fileName);
        // A row may list several dates, so the failure text names the one that went wrong.
        for (const QDate &date : marked)
            QVERIFY2(calendar.contains(date), qPrintable(date.toString(Qt::ISODate)));
        for (const QDate &date : unmarked)
            QVERIFY2(!calendar.contains(date), qPrintable(date.toString(Qt::ISODate)));
    }

    // The file is deliberately called "it", the same word that selects the Italian holidays, to
    // show that a path ending in it is still read as a file.
    void holidaysOfSeveralSourcesAddUp()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("it"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("06-29\n");
        file.close();
        const QString program = QStringLiteral("almavera-render");
        const QString out = QStringLiteral("--out=page.png");

        RenderCommandLine plain;
        plain.parse({program, out});
        // Defaults without any holiday option: the week starts on Monday, and there is no calendar
        // at all, which differs from an empty one.
        QCOMPARE(plain.options().weekStart, 1);
        QVERIFY(!plain.options().holidays);

        RenderCommandLine italian;
        italian.parse({program, QStringLiteral("--holidays=it"), out});
        QCOMPARE(italian.options().holidays, HolidayCalendar::italian());
        QCOMPARE(italian.options().holidayColour.resolve(), QColor(255, 0, 0));

        // A file named "it" is given by its path; with "it" both add up.
        RenderCommandLine both;
        // --holidays is given twice, once with its value as a separate argument and once after an
        // equals sign. 29 June can only come from the file and 25 December only from the Italian
        // set, so finding both shows that neither source replaced the other. 24 December, a
        // Thursday, belongs to neither.
        both.parse({program, QStringLiteral("--holidays"), fileName, QStringLiteral("--holidays=it"),
                    QStringLiteral("--holiday-colour=navy"), QStringLiteral("--week-start=sunday"), out});
        QVERIFY(both.options().holidays->contains(QDate(2026, 6, 29)));
        QVERIFY(both.options().holidays->contains(QDate(2026, 12, 25)));
        QVERIFY(!both.options().holidays->contains(QDate(2026, 12, 24)));
        QCOMPARE(both.options().holidayColour, TColor(std::int32_t(0x800000)));
        QCOMPARE(both.options().weekStart, 7);
    }

    // A range of years yields one page per year in ascending order, with each %Y in the output
    // name replaced, in the folder part as well as the file part.
    void pagesOfARun()
    {
        RenderCommandLine commandLine;
        QCOMPARE(commandLine.parse({QStringLiteral("almavera-render"), QStringLiteral("--years=1999-2001"),
                                    QStringLiteral("--out=%Y/calendario-%Y.jpg")}),
                 RenderCommandLine::Request::Render);
        const QList<RenderOptions::Page> pages = commandLine.options().pages();
        // The size is compared first because QCOMPARE returns on failure, which keeps the indexing
        // below within the list.
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].year, QStringLiteral("1999"));
        QCOMPARE(pages[0].fileName, QStringLiteral("1999/calendario-1999.jpg"));
        QCOMPARE(pages[2].year, QStringLiteral("2001"));
        QCOMPARE(pages[2].fileName, QStringLiteral("2001/calendario-2001.jpg"));

        // A single page keeps its name as given, "%Y" included, and its year as typed.
        RenderCommandLine single;
        // The leading blank and the dollar sign must survive in the page's year. With --year the
        // text is passed on as it stands, whereas --years goes through a range and gives plain
        // numbers.
        single.parse({QStringLiteral("almavera-render"), QStringLiteral("--year= $7D9"), QStringLiteral("--out=%Y.png")});
        QCOMPARE(single.options().pages().size(), 1);
        QCOMPARE(single.options().pages()[0].year, QStringLiteral(" $7D9"));
        QCOMPARE(single.options().pages()[0].fileName, QStringLiteral("%Y.png"));
        QCOMPARE(single.options().layout, RenderOptions::Layout::Portrait);
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header.
ALMAVERA_TEST_MAIN(TestRenderOptions)
#include "tst_renderoptions.moc"

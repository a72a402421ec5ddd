#include "TestMain.h"

#include "page/Failure.h"
#include "render/ColourText.h"
#include "render/FontText.h"
#include "render/RenderCommandLine.h"
#include "render/RenderFailure.h"

Q_DECLARE_METATYPE(TFont)

// The value syntaxes of the renderer's options and the pages a run makes.
class TestRenderOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");   // 0x00BBGGRR, or -1 when refused
        QTest::newRow("#RRGGBB") << "#102030" << 0x302010;
        QTest::newRow("hex digits in any case") << "#aBcDeF" << 0xEFCDAB;
        QTest::newRow("name") << "navy" << 0x800000;
        QTest::newRow("name in any case") << "LightSteelBlue" << 0xDEC4B0;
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
        if (value < 0) {
            QVERIFY_THROWS_EXCEPTION(Failure, ColourText::parse(text));
            return;
        }
        QCOMPARE(ColourText::parse(text), TColor(std::int32_t(value)));
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TFont>("font");
        const auto font = [](const char *name, int height, TColor colour, int style) {
            return TFont{QString::fromUtf8(name), height, TFont::DefaultCharset, colour, style};
        };
        QTest::newRow("face and character height") << "MS Serif,-8" << font("MS Serif", -8, clWindowText, 0);
        QTest::newRow("cell height") << "MS Serif,8" << font("MS Serif", 8, clWindowText, 0);
        QTest::newRow("styles and colour in any order")
            << "Liberation Sans , -20 , strikeout, #102030 ,bold,italic,underline"
            << font("Liberation Sans", -20, TColor(std::int32_t(0x302010)),
                    TFont::Bold | TFont::Italic | TFont::Underline | TFont::StrikeOut);
        QTest::newRow("largest height") << "DejaVu Sans,-999,maroon" << font("DejaVu Sans", -999, TColor(std::int32_t(0x000080)), 0);
        QTest::newRow("no height") << "MS Serif" << TFont{};
        QTest::newRow("no face") << ",-8" << TFont{};
        QTest::newRow("height 0") << "MS Serif,0" << TFont{};
        QTest::newRow("height too large") << "MS Serif,1000" << TFont{};
        QTest::newRow("height not a number") << "MS Serif,8px" << TFont{};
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
        QTest::newRow("single year") << "2024" << 2024 << 2024;
        QTest::newRow("single year 0") << "0" << 0 << 0;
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
    }

    void outputOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, pdf);
        QFETCH(int, dotsPerInch);
        QFETCH(QString, paper);
        QFETCH(bool, landscapePaper);
        RenderCommandLine commandLine;
        QCOMPARE(commandLine.parse(QStringList{QStringLiteral("almavera-render")} + arguments),
                 RenderCommandLine::Request::Render);
        const RenderOptions &options = commandLine.options();
        QCOMPARE(options.pdf, pdf);
        QCOMPARE(options.dotsPerInch, dotsPerInch);
        QCOMPARE(options.paper.has_value(), !paper.isEmpty());
        if (options.paper) {
            QCOMPARE(options.paper->size.key(), paper);
            QCOMPARE(options.paper->landscape, landscapePaper);
        }
    }

    void pagesOfARun()
    {
        RenderCommandLine commandLine;
        QCOMPARE(commandLine.parse({QStringLiteral("almavera-render"), QStringLiteral("--years=1999-2001"),
                                    QStringLiteral("--out=%Y/calendario-%Y.jpg")}),
                 RenderCommandLine::Request::Render);
        const QList<RenderOptions::Page> pages = commandLine.options().pages();
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].year, QStringLiteral("1999"));
        QCOMPARE(pages[0].fileName, QStringLiteral("1999/calendario-1999.jpg"));
        QCOMPARE(pages[2].year, QStringLiteral("2001"));
        QCOMPARE(pages[2].fileName, QStringLiteral("2001/calendario-2001.jpg"));

        // A single page keeps its name as given, "%Y" included, and its year as typed.
        RenderCommandLine single;
        single.parse({QStringLiteral("almavera-render"), QStringLiteral("--year= $7D9"), QStringLiteral("--out=%Y.png")});
        QCOMPARE(single.options().pages().size(), 1);
        QCOMPARE(single.options().pages()[0].year, QStringLiteral(" $7D9"));
        QCOMPARE(single.options().pages()[0].fileName, QStringLiteral("%Y.png"));
        QCOMPARE(single.options().layout, RenderOptions::Layout::Portrait);
    }
};

ALMAVERA_TEST_MAIN(TestRenderOptions)
#include "tst_renderoptions.moc"

#include "ShownPage.h"
#include "TestMain.h"

#include "page/ElementStyle.h"
#include "page/FontLineHeight.h"
#include "page/Failure.h"
#include "page/PageEditor.h"
#include "page/PageLabel.h"
#include "page/PagePanel.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"

#include <cmath>

namespace {

const TFont bigSerif{QStringLiteral("MS Serif"), -14, TFont::AnsiCharset, TColor(std::int32_t(0x0000FF)), TFont::Bold};
const TFont smallSans{QStringLiteral("MS Sans Serif"), -9, TFont::DefaultCharset, clBlack, TFont::Italic};
const TColor yellow(std::int32_t(0x00FFFF));
const TColor teal(std::int32_t(0x808000));

// The page and its editor, with a spare picture to insert.
struct EditedPage
{
    explicit EditedPage(const PageLayout &layout = PageLayout::portrait())
        : shown(layout, &layout == &PageLayout::portrait() ? ShownPage::portraitClient() : ShownPage::landscapeClient()),
          editor(shown.page())
    {
        picture = QImage(50, 40, QImage::Format_RGB32);
        picture.fill(Qt::green);
    }

    Page &page() { return shown.page(); }

    ShownPage shown;
    PageEditor editor;
    QImage picture;
};

QList<int> gridYears(Page &page)
{
    QList<int> years;
    for (int m = 1; m <= 12; ++m)
        years << page.grid(m).GetDateElement(1);
    return years;
}

} // namespace

class TestPageEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void year_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("gridYear");   // 0: the grids keep the current year
        QTest::addColumn<QString>("error");

        const QString invalid = QStringLiteral("'%1' is not a valid integer value");
        const QString dateError = QStringLiteral("Invalid argument to date encode");
        QTest::newRow("decimal") << "2009" << 2009 << "";
        QTest::newRow("leading blank") << " 2009" << 2009 << "";
        QTest::newRow("hex after dollar") << "$7D9" << 2009 << "";
        QTest::newRow("hex after 0x") << "0x7d9" << 2009 << "";
        QTest::newRow("plus") << "+2009" << 2009 << "";
        QTest::newRow("first year") << "1" << 1 << "";
        QTest::newRow("last year") << "9999" << 9999 << "";
        QTest::newRow("negative: ignored") << "-1" << 0 << "";
        QTest::newRow("zero: ignored") << "0" << 0 << "";
        QTest::newRow("empty") << "" << 0 << invalid.arg(QString());
        QTest::newRow("trailing blank") << "2009 " << 0 << invalid.arg(QStringLiteral("2009 "));
        QTest::newRow("letter") << "20a9" << 0 << invalid.arg(QStringLiteral("20a9"));
        QTest::newRow("out of range") << "99999999999" << 0 << invalid.arg(QStringLiteral("99999999999"));
        QTest::newRow("10000") << "10000" << 0 << dateError;
        QTest::newRow("65535") << "65535" << 0 << dateError;
        QTest::newRow("65536") << "65536" << 0 << dateError;
    }

    void year()
    {
        QFETCH(QString, typed);
        QFETCH(int, gridYear);
        QFETCH(QString, error);
        EditedPage edited;
        QString raised;
        try {
            edited.editor.chooseYear(typed);
        } catch (const Failure &failure) {
            raised = failure.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(edited.page().Label1().caption(), typed);
        QCOMPARE(edited.page().Label1().width(), 475);
        const int year = gridYear ? gridYear : QDate::currentDate().year();
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(edited.page().grid(m).CalendarDate(), QDate(year, m, 1));
        QCOMPARE(edited.page().state().modified(), false);
    }

    // A grid holding 29 February refuses a year without it: the grids before it already
    // hold the new year, it and those after it keep the old one.
    void yearStopsAtLeapDay()
    {
        EditedPage edited;
        edited.editor.chooseYear(QStringLiteral("2004"));
        edited.page().grid(2).SetDateElement(3, 29);
        QVERIFY_THROWS_EXCEPTION(Failure, edited.editor.chooseYear(QStringLiteral("2003")));
        QCOMPARE(gridYears(edited.page()), (QList<int>{2003, 2004, 2004, 2004, 2004, 2004, 2004, 2004, 2004, 2004, 2004, 2004}));
        QCOMPARE(edited.page().Label1().caption(), QStringLiteral("2003"));
        QCOMPARE(edited.page().grid(2).GetDateElement(3), 29);
    }

    void yearResetsSelectedDays()
    {
        EditedPage edited;
        edited.page().grid(5).SetDateElement(3, 17);
        edited.editor.chooseYear(QStringLiteral("2010"));
        QCOMPARE(edited.page().grid(5).CalendarDate(), QDate(2010, 5, 1));
    }

    void titleFontIsForcedBack()
    {
        EditedPage edited;
        edited.editor.setTitleFont(bigSerif);
        PageLabel &title = edited.page().Label1();
        QCOMPARE(ElementStyle::font(title), bigSerif);
        QCOMPARE(title.width(), 475);
        QCOMPARE(title.height(), fontLineHeight(title.font()));
        QCOMPARE(title.palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(edited.page().state().modified());
    }

    void monthFont_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("portrait") << true;
        QTest::newRow("landscape") << false;
    }

    // The month font reaches the never-set title too, which then keeps its text's width
    // until the next title command; the month names are forced back to their bands.
    void monthFont()
    {
        QFETCH(bool, portrait);
        EditedPage edited(portrait ? PageLayout::portrait() : PageLayout::landscape());
        Page &page = edited.page();
        edited.editor.setMonthFont(bigSerif);
        QCOMPARE(page.Label1().font().pixelSize(), 14);
        QCOMPARE(page.Label1().width(), int(std::ceil(QFontMetricsF(page.Label1().font()).horizontalAdvance(QStringLiteral("2003")))));
        QCOMPARE(page.Label1().pos(), page.layout().titlePosition);
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(page.monthName(m).font().pixelSize(), 14);
            QCOMPARE(page.monthName(m).width(), page.layout().monthNameWidths[m - 1]);
            QCOMPARE(page.grid(m).font().pixelSize(), 14);
            QCOMPARE(page.grid(m).palette().color(QPalette::WindowText), QColor(Qt::red));
            QCOMPARE(ElementStyle::hasOwnFont(page.grid(m)), !portrait);
        }
        QVERIFY(page.state().modified());

        // After the title's own font, the month font leaves the title alone.
        edited.editor.setTitleFont(smallSans);
        edited.editor.setMonthFont(bigSerif);
        QCOMPARE(page.Label1().font().pixelSize(), 9);
        QCOMPARE(page.Label1().width(), page.layout().titleWidth);

        // The portrait grids still inherit: a second month font changes them again.
        edited.editor.setMonthFont(smallSans);
        QCOMPARE(page.grid(1).font().pixelSize(), 9);
    }

    void monthFontColourOnly_data()
    {
        monthFont_data();
    }

    // A month font that differs only in its colour is a font change all the same: the
    // title that inherits it re-measures to its text. A change of background colour does not.
    void monthFontColourOnly()
    {
        QFETCH(bool, portrait);
        EditedPage edited(portrait ? PageLayout::portrait() : PageLayout::landscape());
        Page &page = edited.page();
        edited.editor.setBaseColour(yellow);
        QCOMPARE(page.Label1().width(), page.layout().titleWidth);

        TFont recoloured = ElementStyle::font(page.Panel1());
        recoloured.colour = TColor(std::int32_t(0x0000FF));
        edited.editor.setMonthFont(recoloured);
        QCOMPARE(page.Label1().palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(page.Label1().width(), int(std::ceil(QFontMetricsF(page.Label1().font()).horizontalAdvance(QStringLiteral("2003")))));
        QCOMPARE(page.Label1().pos(), page.layout().titlePosition);
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(page.monthName(m).width(), page.layout().monthNameWidths[m - 1]);
    }

    void colours()
    {
        EditedPage edited;
        Page &page = edited.page();
        edited.editor.setTitleColour(yellow);
        QCOMPARE(ElementStyle::colour(page.Label1()), yellow);
        edited.editor.setMonthNameColour(teal);
        edited.editor.setGridColour(yellow);
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(ElementStyle::colour(page.monthName(m)), teal);
            QCOMPARE(page.monthName(m).width(), page.layout().monthNameWidths[m - 1]);
            QCOMPARE(ElementStyle::colour(page.grid(m)), yellow);
        }
        QVERIFY(page.state().modified());
    }

    // The base colour recolours the frame only once a picture was ever inserted.
    void baseColour()
    {
        EditedPage edited;
        Page &page = edited.page();
        edited.editor.setBaseColour(teal);
        QCOMPARE(ElementStyle::colour(page), teal);
        QCOMPARE(ElementStyle::colour(page.Panel1()), teal);
        QCOMPARE(ElementStyle::colour(page.Panel2()), clSilver);
        QCOMPARE(page.Label1().palette().color(QPalette::Window), teal.resolve());

        edited.editor.insertPicture(edited.picture);
        edited.editor.removePicture();
        edited.editor.setBaseColour(yellow);
        QCOMPARE(ElementStyle::colour(page.Panel2()), yellow);
    }

    void pictureCommands()
    {
        EditedPage edited;
        Page &page = edited.page();
        QVERIFY(page.state().pictureMenuEnabled());
        edited.editor.fitPicture();
        QVERIFY(page.Image1().stretch());
        QVERIFY(page.state().modified());
        edited.editor.showPictureAtOwnSize();
        QVERIFY(!page.Image1().stretch());

        page.state().setModified(false);
        edited.editor.insertPicture(edited.picture);
        QCOMPARE(page.Image1().picture(), edited.picture);
        QCOMPARE(ElementStyle::colour(page.Panel2()), clWhite);
        QCOMPARE(page.state().rememberedFrameColour(), clSilver);
        QVERIFY(page.state().modified());
        QVERIFY(page.state().pictureMenuEnabled());
    }

    void removeBeforeAnyInsertionPaintsBlack()
    {
        EditedPage edited;
        edited.editor.removePicture();
        QCOMPARE(ElementStyle::colour(edited.page().Panel2()), clBlack);
        QVERIFY(!edited.page().state().pictureMenuEnabled());
        QVERIFY(edited.page().state().modified());
    }

    // Each insertion remembers the frame's colour of that moment: after two of them the
    // removal leaves the page colour the first one set.
    void twoInsertionsThenRemoval()
    {
        EditedPage edited;
        edited.editor.setBaseColour(teal);
        edited.editor.insertPicture(edited.picture);
        edited.editor.insertPicture(edited.picture);
        edited.editor.removePicture();
        QCOMPARE(ElementStyle::colour(edited.page().Panel2()), teal);
        QVERIFY(!edited.page().Image1().hasPicture());
    }
};

ALMAVERA_TEST_MAIN(TestPageEditor)
#include "tst_pageeditor.moc"

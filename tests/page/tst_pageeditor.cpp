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
        QTest::addColumn<QDate>("selected"); // a day the user picked first; none when invalid
        QTest::addColumn<int>("gridYear");   // 0: the grids keep the year they held
        QTest::addColumn<QString>("error");

        const QString invalid = QStringLiteral("'%1' is not a valid integer value");
        const QString dateError = QStringLiteral("Invalid argument to date encode");
        const QDate none;
        QTest::newRow("decimal") << "2009" << none << 2009 << "";
        QTest::newRow("leading blank") << " 2009" << none << 2009 << "";
        QTest::newRow("hex after dollar") << "$7D9" << none << 2009 << "";
        QTest::newRow("hex after 0x") << "0x7d9" << none << 2009 << "";
        QTest::newRow("plus") << "+2009" << none << 2009 << "";
        QTest::newRow("first year") << "1" << none << 1 << "";
        QTest::newRow("last year") << "9999" << none << 9999 << "";
        QTest::newRow("negative: ignored") << "-1" << none << 0 << "";
        QTest::newRow("zero: ignored") << "0" << none << 0 << "";
        QTest::newRow("empty") << "" << none << 0 << invalid.arg(QString());
        QTest::newRow("trailing blank") << "2009 " << none << 0 << invalid.arg(QStringLiteral("2009 "));
        QTest::newRow("letter") << "20a9" << none << 0 << invalid.arg(QStringLiteral("20a9"));
        QTest::newRow("out of range") << "99999999999" << none << 0 << invalid.arg(QStringLiteral("99999999999"));
        QTest::newRow("10000") << "10000" << none << 0 << dateError;
        QTest::newRow("65535") << "65535" << none << 0 << dateError;
        QTest::newRow("65536") << "65536" << none << 0 << dateError;

        // 29 February selected: every grid takes a year without it all the same.
        const QDate leapDay(2004, 2, 29);
        QTest::newRow("leap day, leap year") << "2008" << leapDay << 2008 << "";
        QTest::newRow("leap day, 2000: leap") << "2000" << leapDay << 2000 << "";
        QTest::newRow("leap day, 2003: not leap") << "2003" << leapDay << 2003 << "";
        QTest::newRow("leap day, 1900: not leap") << "1900" << leapDay << 1900 << "";
        QTest::newRow("leap day, 2100: not leap") << "2100" << leapDay << 2100 << "";
        QTest::newRow("leap day, year 1: not leap") << "1" << leapDay << 1 << "";
        QTest::newRow("leap day, zero: ignored") << "0" << leapDay << 0 << "";
        QTest::newRow("leap day, 10000") << "10000" << leapDay << 0 << dateError;
        QTest::newRow("leap day, not a number") << "x" << leapDay << 0 << invalid.arg(QStringLiteral("x"));
        QTest::newRow("28 February, 2003") << "2003" << QDate(2004, 2, 28) << 2003 << "";
        QTest::newRow("31 December, 2003") << "2003" << QDate(2004, 12, 31) << 2003 << "";
    }

    // All or nothing: every grid takes the year, on the 1st of its month, and the page is
    // modified; or none does and the page is as it was but for its title. The title
    // always shows the text as typed.
    void year()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, selected);
        QFETCH(int, gridYear);
        QFETCH(QString, error);
        EditedPage edited;
        Page &page = edited.page();
        const int heldYear = selected.isValid() ? selected.year() : QDate::currentDate().year();
        if (selected.isValid()) {
            QVERIFY(edited.editor.chooseYear(QString::number(heldYear)));
            page.grid(selected.month()).SetDateElement(3, selected.day());
            QCOMPARE(page.grid(selected.month()).CalendarDate(), selected);
            page.state().setModified(false);
        }
        QString raised;
        bool taken = false;
        try {
            taken = edited.editor.chooseYear(typed);
        } catch (const Failure &failure) {
            raised = failure.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(taken, gridYear != 0);
        QCOMPARE(page.Label1().caption(), typed);
        QCOMPARE(page.Label1().width(), 475);
        const int year = gridYear ? gridYear : heldYear;
        for (int m = 1; m <= 12; ++m) {
            const bool untouched = !error.isEmpty() && selected.isValid() && m == selected.month();
            QCOMPARE(page.grid(m).CalendarDate(), untouched ? selected : QDate(year, m, 1));
        }
        QCOMPARE(page.state().modified(), gridYear != 0);
    }

    // A selected 29 February that the new year lacks becomes 28 February before the
    // grid takes the year, and then the 1st like every grid.
    void yearMovesLeapDayTo28February()
    {
        EditedPage edited;
        edited.editor.chooseYear(QStringLiteral("2004"));
        TCCalendar &february = edited.page().grid(2);
        february.SetDateElement(3, 29);
        QList<QDate> dates;
        QObject::connect(&february, &TCCalendar::OnChange, &february, [&] { dates << february.CalendarDate(); });
        QVERIFY(edited.editor.chooseYear(QStringLiteral("2003")));
        QCOMPARE(dates, (QList<QDate>{QDate(2004, 2, 28), QDate(2003, 2, 28), QDate(2003, 2, 1)}));
        QCOMPARE(gridYears(edited.page()), QList<int>(12, 2003));
        QCOMPARE(edited.page().Label1().caption(), QStringLiteral("2003"));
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
        QCOMPARE(page.Label1().width(), int(std::ceil(QFontMetricsF(page.Label1().font()).horizontalAdvance(QString::number(QDate::currentDate().year())))));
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
        QCOMPARE(page.Label1().width(), int(std::ceil(QFontMetricsF(page.Label1().font()).horizontalAdvance(QString::number(QDate::currentDate().year())))));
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

        edited.editor.insertPicture(edited.picture, QStringLiteral("photo.bmp"));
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
        edited.editor.insertPicture(edited.picture, QStringLiteral("photo.bmp"));
        QCOMPARE(page.Image1().picture(), edited.picture);
        QCOMPARE(ElementStyle::colour(page.Panel2()), clWhite);
        QCOMPARE(page.state().rememberedFrameColour(), clSilver);
        QVERIFY(page.state().modified());
        QVERIFY(page.state().pictureMenuEnabled());
    }

    // With no picture ever inserted, the frame keeps its own colour, and its black
    // caption stays readable; the base colour still leaves the frame alone.
    void removeBeforeAnyInsertionKeepsTheFrame()
    {
        EditedPage edited;
        Page &page = edited.page();
        edited.editor.removePicture();
        QCOMPARE(ElementStyle::colour(page.Panel2()), clSilver);
        QVERIFY(!page.state().pictureMenuEnabled());
        QVERIFY(page.state().modified());
        const QImage frame = edited.shown.capture().copy(page.layout().frame);
        QCOMPARE(frame.pixelColor(frame.width() / 4, frame.height() / 4), clSilver.resolve());
        edited.editor.setBaseColour(teal);
        QCOMPARE(ElementStyle::colour(page.Panel2()), clSilver);
    }

    // A picture's transparent parts show the frame's colour of the moment, at its own
    // size and stretched: the colour insertion gives the frame, then the base colour.
    void transparentPictureShowsTheFrame()
    {
        EditedPage edited;
        Page &page = edited.page();
        QImage picture(50, 40, QImage::Format_RGBA8888);
        picture.fill(Qt::transparent);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 25; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor(255, 0, 0, 128));
        edited.editor.insertPicture(picture, QStringLiteral("half.png"));
        for (const bool stretched : {false, true}) {
            if (stretched)
                edited.editor.fitPicture();
            for (const TColor frameColour : {clWhite, teal}) {
                edited.editor.setBaseColour(frameColour);
                const QColor frame = frameColour.resolve();
                const QRect shownAt = page.Image1().destination().translated(page.Image1().mapTo(&page, QPoint()));
                const QImage captured = edited.shown.capture();
                const QColor clear = captured.pixelColor(shownAt.left() + shownAt.width() / 4, shownAt.center().y());
                const QColor half = captured.pixelColor(shownAt.left() + shownAt.width() * 3 / 4, shownAt.center().y());
                QCOMPARE(clear, frame);
                QVERIFY2(qAbs(half.red() - (255 + frame.red()) / 2) <= 1 && qAbs(half.green() - frame.green() / 2) <= 1
                             && qAbs(half.blue() - frame.blue() / 2) <= 1,
                         qPrintable(half.name()));
            }
        }
    }

    // Each insertion remembers the frame's colour of that moment: after two of them the
    // removal leaves the page colour the first one set.
    void twoInsertionsThenRemoval()
    {
        EditedPage edited;
        edited.editor.setBaseColour(teal);
        edited.editor.insertPicture(edited.picture, QStringLiteral("photo.bmp"));
        edited.editor.insertPicture(edited.picture, QStringLiteral("photo.bmp"));
        edited.editor.removePicture();
        QCOMPARE(ElementStyle::colour(edited.page().Panel2()), teal);
        QVERIFY(!edited.page().Image1().hasPicture());
    }
};

ALMAVERA_TEST_MAIN(TestPageEditor)
#include "tst_pageeditor.moc"

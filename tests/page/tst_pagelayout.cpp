// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownPage.h"
#include "TestMain.h"

#include "page/ElementStyle.h"
#include "page/FontLineHeight.h"
#include "page/PageLabel.h"
#include "page/PagePanel.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"

namespace {

// Checks the pages built from the portrait and landscape layouts against fixed tables of
// positions, sizes, fonts, colours and starting state. Table rows carry the layout as a string;
// the helpers turn it into a PageLayout and a client size, and each test builds its own ShownPage
// from such a pair, so changes made in one test do not reach another. Elements are then reached by
// object name or through the page's accessors. The last two tests restyle a finished page to see
// what passes from a panel to its children.
const PageLayout &layoutNamed(const QString &name)
{
    return name == QLatin1String("portrait") ? PageLayout::portrait() : PageLayout::landscape();
}

QSize clientFor(const QString &name)
{
    return name == QLatin1String("portrait") ? ShownPage::portraitClient() : ShownPage::landscapeClient();
}

// A height of -1 stands for "the height of the text".
void addElementRow(const char *layout, const QString &element, const QString &parent, QRect geometry)
{
    // The layout is part of the row's tag because both layouts use the same element names. The
    // values must follow the order in which elementGeometry_data() adds its columns.
    QTest::addRow("%s %s", layout, qPrintable(element)) << QString::fromLatin1(layout) << element << parent << geometry;
}

} // namespace

// Qt Test runs a slot once for every row that the slot of the same name ending in _data has added,
// and just once where there is no such slot.
class TestPageLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void elementGeometry_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");

        // Positions are relative to the parent in the third argument. Label1 at (8, 15) in Panel1
        // therefore starts at (16, 338) on the page.
        addElementRow("portrait", "Panel2", "page", QRect(40, 36, 420, 280));
        addElementRow("portrait", "Image1", "Panel2", QRect(0, 0, 420, 280));
        addElementRow("portrait", "Panel1", "page", QRect(8, 323, 490, 345));
        addElementRow("portrait", "Label1", "Panel1", QRect(8, 15, 475, -1));
        addElementRow("portrait", "Image2", "page", QRect(8, 248, 105, 56));
        for (int m = 1; m <= 12; ++m) {
            // Four months to a row, 120 pixels apart and 104 down. Month 7 has c = 2 and r = 1:
            // its name is Label8 at (248, 144) and its grid CCalendar7 at (248, 160). Names count
            // from Label2 because Label1 is the title. A name is 120 wide to span the 5-pixel gap
            // after its grid, except in the last column, which ends with the title at 483.
            const int c = (m - 1) % 4, r = (m - 1) / 4;
            addElementRow("portrait", QStringLiteral("Label%1").arg(m + 1), "Panel1",
                          QRect(8 + 120 * c, 40 + 104 * r, c == 3 ? 115 : 120, -1));
            addElementRow("portrait", QStringLiteral("CCalendar%1").arg(m), "Panel1",
                          QRect(8 + 120 * c, 56 + 104 * r, 115, 80));
        }

        addElementRow("landscape", "Panel1", "page", QRect(0, 0, 737, 457));
        addElementRow("landscape", "Label1", "Panel1", QRect(160, 312, 420, -1));
        addElementRow("landscape", "Image2", "Panel1", QRect(10, 270, 105, 56));
        addElementRow("landscape", "Panel2", "page", QRect(160, 24, 420, 280));
        addElementRow("landscape", "Image1", "Panel2", QRect(0, 0, 420, 280));
        // The months run down the left side, along the bottom and up the right side, around the
        // frame. July is at (370, 330), December back at the top in (610, 10).
        const QPoint names[12] = {{10, 10}, {10, 114}, {10, 218}, {10, 330}, {130, 330}, {250, 330},
                                  {370, 330}, {490, 330}, {610, 330}, {610, 218}, {610, 114}, {610, 10}};
        for (int m = 1; m <= 12; ++m) {
            addElementRow("landscape", QStringLiteral("Label%1").arg(m + 1), "Panel1",
                          QRect(names[m - 1], QSize(115, -1)));
            // The grid starts 14 pixels below the top of its name, where portrait has 16: July's
            // is at (370, 344).
            addElementRow("landscape", QStringLiteral("CCalendar%1").arg(m), "Panel1",
                          QRect(names[m - 1] + QPoint(0, 14), QSize(115, 80)));
        }
    }

    void elementGeometry()
    {
        QFETCH(QString, layout);
        QFETCH(QString, element);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);

        ShownPage shown(layoutNamed(layout), clientFor(layout));
        // findChild() searches all descendants, so finding the element does not show whose child
        // it is; the parent is compared separately.
        auto *widget = shown.page().findChild<QWidget *>(element);
        QVERIFY(widget);
        // The page is expected to have an empty object name, so "page" is only the table's word
        // for it. As an empty name could belong to another widget, the pointer is compared as
        // well.
        QCOMPARE(widget->parentWidget()->objectName(), parent == QLatin1String("page") ? QString() : parent);
        if (parent == QLatin1String("page"))
            QCOMPARE(widget->parentWidget(), &shown.page());
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->width(), geometry.width());
        // QRect keeps a height of -1 as given, so the sign still tells the two cases apart here.
        if (geometry.height() >= 0)
            QCOMPARE(widget->height(), geometry.height());
        else
            QCOMPARE(widget->height(), fontLineHeight(widget->font()));
        // isVisible() is true only if all ancestors are shown too, so this also relies on
        // ShownPage having shown the page.
        QCOMPARE(widget->isVisible(), element != QLatin1String("Image2"));
    }

    void startingStyles_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("ownFont");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("ownColour");
        QTest::addColumn<int>("colour");

        // Colours travel through the table as plain integers; startingStyles() makes a TColor from
        // them again.
        const int white = clWhite.value(), silver = clSilver.value(), window = clWindow.value();
        QTest::newRow("portrait page") << "portrait" << "" << true << "MS Sans Serif" << -11 << true << white;
        QTest::newRow("portrait frame") << "portrait" << "Panel2" << false << "MS Sans Serif" << -11 << true << silver;
        QTest::newRow("portrait page panel") << "portrait" << "Panel1" << true << "MS Serif" << -8 << true << white;
        QTest::newRow("portrait title") << "portrait" << "Label1" << false << "MS Serif" << -8 << false << white;
        QTest::newRow("portrait month name") << "portrait" << "Label5" << false << "MS Serif" << -8 << false << white;
        QTest::newRow("portrait grid") << "portrait" << "CCalendar7" << false << "MS Serif" << -8 << true << window;
        QTest::newRow("landscape page panel") << "landscape" << "Panel1" << false << "MS Sans Serif" << -11 << true << white;
        QTest::newRow("landscape title") << "landscape" << "Label1" << false << "MS Sans Serif" << -11 << false << white;
        // The sign of the height matters: in landscape the month names have 8 and the grids -8,
        // and the two must not be swapped.
        QTest::newRow("landscape month name") << "landscape" << "Label9" << true << "MS Serif" << 8 << false << white;
        QTest::newRow("landscape grid") << "landscape" << "CCalendar12" << true << "MS Serif" << -8 << true << window;
        QTest::newRow("landscape frame") << "landscape" << "Panel2" << false << "MS Sans Serif" << -11 << true << silver;
    }

    void startingStyles()
    {
        QFETCH(QString, layout);
        QFETCH(QString, element);
        QFETCH(bool, ownFont);
        QFETCH(QString, face);
        QFETCH(int, height);
        QFETCH(bool, ownColour);
        QFETCH(int, colour);

        ShownPage shown(layoutNamed(layout), clientFor(layout));
        // An empty element name stands for the page itself, which findChild() could not return
        // because it looks at descendants only.
        QWidget *widget = element.isEmpty() ? &shown.page() : shown.page().findChild<QWidget *>(element);
        QVERIFY(widget);
        // First come the values ElementStyle reports, then what the Qt widget really uses. An
        // element without a font of its own must still report the inherited one: portrait Label1
        // has Panel1's "MS Serif", -8.
        QCOMPARE(ElementStyle::hasOwnFont(*widget), ownFont);
        QCOMPARE(ElementStyle::font(*widget).name, face);
        QCOMPARE(ElementStyle::font(*widget).height, height);
        QCOMPARE(ElementStyle::font(*widget).colour, clWindowText);
        QCOMPARE(ElementStyle::hasOwnColour(*widget), ownColour);
        QCOMPARE(ElementStyle::colour(*widget).value(), colour);
        QCOMPARE(widget->palette().color(QPalette::Window), TColor(colour).resolve());
        // The family is compared with what installedFace() returns for the face, as the widget
        // need not carry the requested name itself.
        QCOMPARE(widget->font().family(), TFont::installedFace(face));
    }

    void construction_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("portrait") << "portrait";
        QTest::newRow("landscape") << "landscape";
    }

    void construction()
    {
        QFETCH(QString, layout);
        ShownPage shown(layoutNamed(layout), clientFor(layout));
        Page &page = shown.page();
        QCOMPARE(page.Label1().caption(), QString::number(QDate::currentDate().year()));
        QCOMPARE(page.state().modified(), false);
        // The frame remembers its own colour until a picture is inserted.
        QCOMPARE(page.state().rememberedFrameColour(), clSilver);
        QCOMPARE(page.state().pictureEverInserted(), false);
        QCOMPARE(page.state().pictureMenuEnabled(), true);
        const int year = QDate::currentDate().year();
        const QStringList names{"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio",
                                "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"};
        // Months count from 1 in the page's accessors and from 0 in the list of names.
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(page.monthName(m).caption(), names[m - 1]);
            TCCalendar &grid = page.grid(m);
            QCOMPARE(grid.CalendarDate(), QDate(year, m, 1));
            QCOMPARE(grid.UseCurrentDate(), false);
            // The selected cell must be the one showing day 1, in row 1 of the grid. The column is
            // left open, as it changes with the year and month.
            QCOMPARE(grid.GetCellText(grid.selectedCell().x(), grid.selectedCell().y()), QStringLiteral("1"));
            QCOMPARE(grid.selectedCell().y(), 1);
        }
        QVERIFY(!page.Image1().hasPicture());
        QVERIFY(!page.Image1().stretch());
    }

    // A label's colour follows the page panel until it is set; a grid's never does.
    void colourInheritance()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        Page &page = shown.page();
        // TColor holds red in the lowest byte, so 0x00FFFF is yellow and 0x0000FF is red.
        const TColor yellow(std::int32_t(0x00FFFF));
        ElementStyle::setColour(page.Panel1(), yellow);
        QCOMPARE(page.Label1().palette().color(QPalette::Window), yellow.resolve());
        QCOMPARE(page.monthName(3).palette().color(QPalette::Window), yellow.resolve());
        QCOMPARE(page.grid(3).palette().color(QPalette::Window), clWindow.resolve());

        const TColor red(std::int32_t(0x0000FF));
        ElementStyle::setColour(page.monthName(3), red);
        // The panel changes after month 3 has its own colour, to show that the own colour outlasts
        // a later change. Month 4 has none and follows the panel back to white.
        ElementStyle::setColour(page.Panel1(), clWhite);
        QCOMPARE(page.monthName(3).palette().color(QPalette::Window), red.resolve());
        QCOMPARE(page.monthName(4).palette().color(QPalette::Window), clWhite.resolve());
    }

    // A font set on an element holds all of its attributes: none leaks in from a parent.
    void ownFontIgnoresParent()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        Page &page = shown.page();
        // The label's plain font is set before the panel's bold, italic and underlined one. Qt
        // fills attributes a widget's font leaves unset from its parent, so "not bold" must be set
        // explicitly to survive the second call.
        ElementStyle::setFont(page.Label1(), TFont{QStringLiteral("MS Sans Serif"), -20, 1, clWindowText, 0});
        ElementStyle::setFont(page.Panel1(), TFont{QStringLiteral("MS Serif"), -12, 0, clWindowText,
                                                   TFont::Bold | TFont::Italic | TFont::Underline});
        QCOMPARE(page.Label1().font().pixelSize(), 20);
        QVERIFY(!page.Label1().font().bold());
        QVERIFY(!page.Label1().font().underline());
        // In portrait the month names and grids have no font of their own, so they must take the
        // panel's new styles.
        QVERIFY(page.monthName(1).font().bold());
        QVERIFY(page.grid(1).font().underline());
    }
};

ALMAVERA_TEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"

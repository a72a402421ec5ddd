#include "ShownPage.h"
#include "TestMain.h"

#include "page/PageEditor.h"
#include "page/PageLabel.h"
#include "page/PagePanel.h"
#include "page/monthgrid/Ccalendr.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QPoint globalCentre(const QAccessibleInterface *iface)
{
    return iface->rect().center();
}

} // namespace

Q_DECLARE_METATYPE(const PageLayout *)

// The page as a screen reader reads it through Qt's accessibility interfaces: the tree of
// its elements, their roles and names, the grids' tables and cells with their states,
// all from the model that draws them. The events they send are read through AT-SPI by
// tst_screenreader, since Qt sends none without a platform bridge. The user's language
// is Italian (LANG), which names the days.
class TestPageAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layouts_data()
    {
        QTest::addColumn<const PageLayout *>("layout");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("frameCaption");
        QTest::newRow("portrait") << &PageLayout::portrait() << ShownPage::portraitClient()
                                  << QStringLiteral("Inserisci Immagine");
        QTest::newRow("landscape") << &PageLayout::landscape() << ShownPage::landscapeClient()
                                   << QStringLiteral("Inserisci immagine");
    }

    // The page lists its elements in reading order, each of which names the page as its
    // parent; the panels and the picture boxes are no objects of their own.
    void treeInReadingOrder_data() { layouts_data(); }
    void treeInReadingOrder()
    {
        QFETCH(const PageLayout *, layout);
        QFETCH(QSize, client);
        QFETCH(QString, frameCaption);
        ShownPage shown(*layout, client);
        PageEditor(shown.page()).chooseYear(QStringLiteral("2027"));
        QAccessibleInterface *page = accessible(&shown.page());
        QVERIFY(page);
        QCOMPARE(page->childCount(), 26);

        QStringList names;
        QList<QAccessible::Role> roles;
        for (int i = 0; i < page->childCount(); ++i) {
            QAccessibleInterface *element = page->child(i);
            QVERIFY(element);
            QCOMPARE(element->parent(), page);
            QCOMPARE(page->indexOfChild(element), i);
            names << element->text(QAccessible::Name);
            roles << element->role();
        }
        QStringList expectedNames{QStringLiteral("2027")};
        QList<QAccessible::Role> expectedRoles{QAccessible::StaticText};
        const QStringList months{"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno",
                                 "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"};
        for (const QString &month : months) {
            expectedNames << month << month + QStringLiteral(" 2027");
            expectedRoles << QAccessible::StaticText << QAccessible::Table;
        }
        expectedNames << frameCaption;
        expectedRoles << QAccessible::Graphic;
        QCOMPARE(names, expectedNames);
        QCOMPARE(roles, expectedRoles);
        QCOMPARE(page->child(25)->childCount(), 0);

        // What lies under a point is the element drawn there.
        QAccessibleInterface *march = page->child(6);
        QCOMPARE(page->childAt(globalCentre(march).x(), globalCentre(march).y()), march);
        QAccessibleInterface *frame = page->child(25);
        QCOMPARE(page->childAt(globalCentre(frame).x(), globalCentre(frame).y()), frame);
    }

    // Labels are read as the text they draw, without the marks of their accelerators.
    void labelsReadAsDrawn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << "2027" << "2027";
        QTest::newRow("accelerator") << "Anno &2027" << "Anno 2027";
        QTest::newRow("ampersand") << "Tom && Jerry" << "Tom & Jerry";
        QTest::newRow("two lines") << "Anno\n2027" << "Anno\n2027";
    }
    void labelsReadAsDrawn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        shown.page().Label1().setCaption(typed);
        QAccessibleInterface *title = accessible(&shown.page().Label1());
        QCOMPARE(title->text(QAccessible::Name), read);
        QAccessibleTextInterface *text = title->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), int(read.size()));
        QCOMPARE(text->text(0, text->characterCount()), read);
        QCOMPARE(text->selectionCount(), 0);
    }

    // The frame is named by the inserted picture's file name, and by its caption again
    // once the picture is removed.
    void frameNamedByItsPicture_data() { layouts_data(); }
    void frameNamedByItsPicture()
    {
        QFETCH(const PageLayout *, layout);
        QFETCH(QSize, client);
        QFETCH(QString, frameCaption);
        ShownPage shown(*layout, client);
        PageEditor editor(shown.page());
        QAccessibleInterface *frame = accessible(&shown.page().Panel2());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        editor.insertPicture(picture, QStringLiteral("/home/utente/Foto/mare d'estate.jpg"));
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("mare d'estate.jpg"));
        QAccessibleImageInterface *image = frame->imageInterface();
        QVERIFY(image);
        QCOMPARE(image->imageSize(), QSize(40, 30));
        QVERIFY(frame->rect().contains(QRect(image->imagePosition(), image->imageSize())));
        editor.removePicture();
        QCOMPARE(frame->text(QAccessible::Name), frameCaption);
    }

    // A grid is a table of six week rows under the weekday headers it draws; each week
    // cell is named by its full date in the user's language, the empty ones unnamed, and
    // the selected day carries the selected state, and the focused one in the focused grid.
    void gridIsATableOfDates()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        PageEditor(shown.page()).chooseYear(QStringLiteral("2027"));
        TCCalendar &january = shown.page().grid(1);
        january.SetDateElement(3, 2);
        shown.view.activateWindow();
        january.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&shown.view));
        QVERIFY(january.hasFocus());

        QAccessibleInterface *grid = accessible(&january);
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(table->columnCount(), 7);
        QCOMPARE(grid->childCount(), 49);
        QStringList headers;
        for (int column = 0; column < 7; ++column) {
            QAccessibleInterface *header = grid->child(column);
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            QCOMPARE(header->text(QAccessible::Name), table->columnDescription(column));
            headers << header->text(QAccessible::Name);
        }
        QCOMPARE(headers, (QStringList{"lun", "mar", "mer", "gio", "ven", "sab", "dom"}));

        // 1 January 2027 is a Friday: four empty cells come first.
        QStringList named;
        int selected = 0;
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 7; ++column) {
                QAccessibleInterface *cell = table->cellAt(row, column);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->parent(), grid);
                QCOMPARE(grid->indexOfChild(cell), 7 * (row + 1) + column);
                QAccessibleTableCellInterface *place = cell->tableCellInterface();
                QCOMPARE(place->rowIndex(), row);
                QCOMPARE(place->columnIndex(), column);
                QCOMPARE(place->table(), grid);
                QCOMPARE(place->columnHeaderCells(), QList<QAccessibleInterface *>{grid->child(column)});
                const QString name = cell->text(QAccessible::Name);
                QCOMPARE(name.isEmpty(), january.GetCellText(column, row + 1).isEmpty());
                if (!name.isEmpty())
                    named << name;
                QCOMPARE(cell->state().selectable, !name.isEmpty());
                if (cell->state().selected) {
                    ++selected;
                    QCOMPARE(name, QStringLiteral("sabato 2 gennaio 2027"));
                    QVERIFY(cell->state().focused);
                    QVERIFY(place->isSelected());
                    QCOMPARE(table->selectedCells(), QList<QAccessibleInterface *>{cell});
                    QCOMPARE(grid->focusChild(), cell);
                } else {
                    QVERIFY(!cell->state().focused);
                }
                QCOMPARE(grid->childAt(globalCentre(cell).x(), globalCentre(cell).y()), cell);
            }
        }
        QCOMPARE(selected, 1);
        QCOMPARE(named.size(), 31);
        QCOMPARE(named.first(), QStringLiteral("venerdì 1 gennaio 2027"));
        QCOMPARE(named.last(), QStringLiteral("domenica 31 gennaio 2027"));
        QCOMPARE(table->cellAt(0, 3)->text(QAccessible::Name), QString());
        QCOMPARE(table->cellAt(0, 4)->text(QAccessible::Name), QStringLiteral("venerdì 1 gennaio 2027"));

        // Elsewhere the selected day is not the focused one; the table names its new year.
        shown.page().grid(2).setFocus();
        QVERIFY(!grid->child(MonthGridCell(january.selectedCell()))->state().focused);
        QVERIFY(grid->child(MonthGridCell(january.selectedCell()))->state().selected);
        QCOMPARE(grid->focusChild(), nullptr);
        PageEditor(shown.page()).chooseYear(QStringLiteral("2028"));
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Gennaio 2028"));
        QCOMPARE(table->cellAt(0, 5)->text(QAccessible::Name), QStringLiteral("sabato 1 gennaio 2028"));
    }

    // A page on a wall calendar shows no selection, and none is read.
    void noSelectionShownNoneRead()
    {
        ShownPage shown(PageLayout::portrait(), ShownPage::portraitClient());
        TCCalendar &march = shown.page().grid(3);
        march.SetSelectionShown(false);
        QAccessibleTableInterface *table = accessible(&march)->tableInterface();
        QCOMPARE(table->selectedCellCount(), 0);
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 7; ++column)
                QVERIFY(!table->cellAt(row, column)->state().selected);
        }
    }

    // The cells live as long as their grid; they are gone with it.
    void cellsGoWithTheirGrid()
    {
        QAccessible::Id cellId = 0;
        {
            ShownPage shown(PageLayout::landscape(), ShownPage::landscapeClient());
            QAccessibleInterface *cell = accessible(&shown.page().grid(12))->tableInterface()->cellAt(2, 3);
            cellId = QAccessible::uniqueId(cell);
            QCOMPARE(QAccessible::accessibleInterface(cellId), cell);
        }
        QCOMPARE(QAccessible::accessibleInterface(cellId), nullptr);
    }

private:
    static int MonthGridCell(QPoint cell) { return cell.y() * 7 + cell.x(); }
};

ALMAVERA_TEST_MAIN(TestPageAccessibility)
#include "tst_pageaccessibility.moc"

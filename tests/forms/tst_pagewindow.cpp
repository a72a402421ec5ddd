/*
 * Drives the portrait and landscape page windows through their menu commands and checks the page,
 * the questions asked, the errors shown and the exit requests. Each test builds a fresh
 * PageWindows, queues answers in the scripted dialogs of the window concerned, and then runs a
 * command, either by calling its method or by triggering its QAction. Answers must be queued
 * before the command runs, because an empty queue counts as a cancel or a No. The picture and the
 * saved files live in one temporary folder shared by the tests, while windows and scripts are
 * never shared.
 */
#include "PageWindows.h"
#include "TestMain.h"

#include "pictures/ExtensionRule.h"
#include "page/ElementStyle.h"
#include "page/Page.h"
#include "page/PageLabel.h"
#include "page/PagePanel.h"
#include "page/PageView.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

using ExtensionRule::choiceFor;

// Joins object name and caption, as in "Salva1=&Salva", so one list comparison covers the names,
// the texts with their mnemonics, and the order of the items.
QStringList captionsOf(const QList<QAction *> &actions)
{
    QStringList captions;
    for (const QAction *action : actions)
        captions << action->objectName() + QLatin1Char('=') + action->text();
    return captions;
}

} // namespace

class TestPageWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The picture is written anew
    // every time, but the folder stays, so files saved by earlier rows are still there.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("photo.bmp"));
        // The tests recognise this picture on the page by its size of 30 by 20.
        QImage photo(30, 20, QImage::Format_RGB888);
        photo.fill(Qt::magenta);
        QVERIFY(photo.save(m_picture, "BMP"));
    }

    void menus_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QString>("switchItem");
        // The switch item is named after the layout it belongs to, while its caption gives the
        // layout it leads to: PaginaVerticale1 in the portrait window reads "Pagina Orizzontale".
        QTest::newRow("portrait") << true << "PaginaVerticale1=Pagina Orizzontale";
        QTest::newRow("landscape") << false << "PaginaOrizzontale1=Pagina Verticale";
    }

    void menus()
    {
        QFETCH(bool, portrait);
        QFETCH(QString, switchItem);
        PageWindows windows;
        // TForm1 and TForm4 are different types, so one branch is cast to PageWindow to give the
        // conditional a common type.
        PageWindow &window = portrait ? static_cast<PageWindow &>(*windows.form1) : *windows.form4;
        QCOMPARE(window.windowTitle(), QStringLiteral("Mesario"));
        const QList<QAction *> top = window.menuBar()->actions();
        QCOMPARE(top.size(), 3);
        QCOMPARE(top[0]->text(), QStringLiteral("&File"));
        QCOMPARE(top[1]->text(), QStringLiteral("&Opzioni"));
        // Info is a command placed directly on the menu bar, so it is compared as an item and must
        // have no submenu.
        QCOMPARE(captionsOf({top[2]}), QStringList{QStringLiteral("Info1=I&nfo")});
        QVERIFY(!top[2]->menu());
        QCOMPARE(captionsOf(top[0]->menu()->actions()),
                 (QStringList{"Anno1=&Anno", "InserisciImmagine1=&Inserisci Immagine", "Salva1=&Salva",
                              "Stampa1=Sta&mpa", "Impostastampante1=Im&posta stampante", "Esci1=&Esci"}));
        QCOMPARE(captionsOf(top[1]->menu()->actions()),
                 (QStringList{switchItem, "FontTitolo1=&Anno: font carattere", "ColoreTitolo1=Anno: &colore sfondo",
                              "FontTesto1=&Mesi: font carattere", "ColoreTesto1=Mesi: colore sfondo &nomi",
                              "Mesicoloresfondogriglia1=Mesi: colore sfondo &griglia",
                              "ColoreSfondo1=Colore &Sfondo base"}));
        QCOMPARE(captionsOf(window.popupMenu().actions()),
                 (QStringList{"ImmagineOriginale1=Immagine &Originale", "AdattaImmagine1=&Adatta Immagine",
                              "CancellaImmagine1=&Cancella Immagine"}));
    }

    void startUp()
    {
        PageWindows windows;
        QVERIFY(windows.form1->isVisible());
        QVERIFY(!windows.form4->isVisible());
        // The same width and height give the file size expected in save().
        QCOMPARE(windows.form1->view().viewport()->size(), QSize(492, 692));
        QCOMPARE(windows.form1->focusWidget(), &windows.form1->page().grid(1));
        QCOMPARE(windows.form4->page().grid(6).CalendarDate(), QDate(QDate::currentDate().year(), 6, 1));
        // Both are titled "Mesario"; a screen reader tells them apart by their descriptions.
        QCOMPARE(windows.form4->windowTitle(), windows.form1->windowTitle());
        QCOMPARE(QAccessible::queryAccessibleInterface(windows.form1.get())->text(QAccessible::Description),
                 QStringLiteral("Pagina verticale"));
        QCOMPARE(QAccessible::queryAccessibleInterface(windows.form4.get())->text(QAccessible::Description),
                 QStringLiteral("Pagina orizzontale"));
    }

    // Each window keeps its own page: a change on one never reaches the other.
    void layoutSwitch()
    {
        PageWindows windows;
        // Only the portrait window's dialogs get a year, so the landscape caption can still be
        // compared with the current one.
        windows.dialogs1().years.push_back(QStringLiteral("2009"));
        windows.form1->Anno1Click();
        windows.form1->PaginaVerticale1Click();
        QVERIFY(windows.form4->isVisible());
        QVERIFY(!windows.form1->isVisible());
        QCOMPARE(windows.form4->page().Label1().caption(), QString::number(QDate::currentDate().year()));
        windows.form4->PaginaOrizzontale1Click();
        QVERIFY(windows.form1->isVisible());
        QVERIFY(!windows.form4->isVisible());
        QCOMPARE(windows.form1->page().Label1().caption(), QStringLiteral("2009"));
    }

    void landscapeCloseBringsPortraitBack()
    {
        PageWindows windows;
        windows.form1->PaginaVerticale1Click();
        QSignalSpy exits(windows.form4.get(), &PageWindow::exitRequested);
        // close() succeeds, yet no exit is requested: closing the landscape window is a way back
        // to the portrait one, not an end of the program.
        QVERIFY(windows.form4->close());
        QVERIFY(windows.form1->isVisible());
        QVERIFY(exits.isEmpty());
    }

    void cancelledDialogsChangeNothing()
    {
        PageWindows windows;
        TForm1 &form = *windows.form1;
        const QImage before = form.view().CapturePagePicture();
        // No answers are queued, so each command finds its dialog cancelled. Calling them through
        // PageWindow member pointers keeps the list to one loop.
        for (void (PageWindow::*command)() :
             {&PageWindow::Anno1Click, &PageWindow::InserisciImmagine1Click, &PageWindow::Salva1Click,
              &PageWindow::FontTitolo1Click, &PageWindow::ColoreTitolo1Click, &PageWindow::FontTesto1Click,
              &PageWindow::ColoreTesto1Click, &PageWindow::Mesicoloresfondogriglia1Click,
              &PageWindow::ColoreSfondo1Click})
            (form.*command)();
        // Nine commands ran and each asked exactly one question. A command that returned without
        // asking would make the count fall short.
        QCOMPARE(windows.dialogs1().asked.size(), 9);
        QCOMPARE(form.view().CapturePagePicture(), before);
        QVERIFY(!form.page().state().modified());
        QVERIFY(form.page().Image2().picture().isNull());
        QVERIFY(windows.errors.shown.isEmpty());
    }

    // A menu command's failure reaches the error display; the program goes on.
    void failuresReachTheErrorDisplay()
    {
        PageWindows windows;
        windows.dialogs1().years.push_back(QStringLiteral("20a9"));
        // The command runs through its action, as a menu choice would, so the check covers the
        // whole route from the menu item to the error display.
        windows.form1->findChild<QAction *>(QStringLiteral("Anno1"))->trigger();
        QCOMPARE(windows.errors.shown, QStringList{QStringLiteral("'20a9' is not a valid integer value")});
        // The caption takes the typed text even though it is not a number.
        QCOMPARE(windows.form1->page().Label1().caption(), QStringLiteral("20a9"));
    }

    void insertPicture()
    {
        PageWindows windows;
        TForm1 &form = *windows.form1;
        windows.dialogs1().picturesToInsert.push_back(choiceFor(m_picture));
        form.InserisciImmagine1Click();
        QCOMPARE(form.page().Image1().picture().size(), QSize(30, 20));
        // Panel2 is white behind a picture; insertFailures() expects it to be clSilver while the
        // page has none.
        QCOMPARE(ElementStyle::colour(form.page().Panel2()), clWhite);
        QVERIFY(form.page().state().modified());
        QVERIFY(!windows.dialogs1().asked.contains(QStringLiteral("load failure")));
    }

    // The rows fail for different reasons: missing.bmp is never created, photo.jpg holds BMP data
    // under another extension, and notes.bmp holds plain text.
    void insertFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing.bmp";
        QTest::newRow("BMP named .jpg") << "photo.jpg";
        QTest::newRow("text named .bmp") << "notes.bmp";
    }

    // Every failure gives the one load-failure message and leaves the page as it was.
    void insertFailures()
    {
        QFETCH(QString, name);
        // QFile::copy() does not overwrite, so from the second row on the copy made by the first
        // one stays in use.
        QFile::copy(m_picture, m_dir.filePath(QStringLiteral("photo.jpg")));
        QFile notes(m_dir.filePath(QStringLiteral("notes.bmp")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();

        PageWindows windows;
        TForm1 &form = *windows.form1;
        // The order matters: the first insertion takes the bad file, and the second, further down,
        // takes the good one.
        windows.dialogs1().picturesToInsert.push_back(choiceFor(m_dir.filePath(name)));
        windows.dialogs1().picturesToInsert.push_back(choiceFor(m_picture));
        form.InserisciImmagine1Click();
        QVERIFY(windows.dialogs1().asked.contains(QStringLiteral("load failure")));
        QVERIFY(!form.page().Image1().hasPicture());
        QCOMPARE(ElementStyle::colour(form.page().Panel2()), clSilver);
        QVERIFY(!form.page().state().modified());
        QVERIFY(windows.errors.shown.isEmpty());

        // A failed insertion keeps the picture that was there.
        form.InserisciImmagine1Click();
        // The successful insertion has marked the page modified. Clearing the flag lets the last
        // check show that the failed insertion did not set it again.
        form.page().state().setModified(false);
        windows.dialogs1().picturesToInsert.push_back(choiceFor(m_dir.filePath(name)));
        form.InserisciImmagine1Click();
        QCOMPARE(form.page().Image1().picture().size(), QSize(30, 20));
        QVERIFY(!form.page().state().modified());
    }

    void save()
    {
        PageWindows windows;
        TForm1 &form = *windows.form1;
        // Set by hand, so that the check after the save shows the flag being cleared.
        form.page().state().setModified(true);
        const QString target = m_dir.filePath(QStringLiteral("page.bmp"));
        windows.dialogs1().pageFileNames.push_back(choiceFor(target));
        form.Salva1Click();
        QVERIFY(!form.page().state().modified());
        QCOMPARE(form.page().Image2().picture(), form.view().CapturePagePicture());
        // An uncompressed BMP has 54 bytes of headers, here followed by 4 bytes for each pixel:
        // 492 * 692 is 340464 pixels, which gives 1361856 + 54 = 1361910 bytes.
        QCOMPARE(QFileInfo(target).size(), 54 + 4 * 492 * 692);
        QVERIFY(!form.page().Image2().isVisible());
    }

    void failedSaveKeepsThePageModified()
    {
        PageWindows windows;
        TForm1 &form = *windows.form1;
        form.page().state().setModified(true);
        // The folder does not exist, so the file cannot be created. The error message is expected
        // to carry the full path.
        const QString target = m_dir.filePath(QStringLiteral("no such folder/page.jpg"));
        windows.dialogs1().pageFileNames.push_back(choiceFor(target));
        form.findChild<QAction *>(QStringLiteral("Salva1"))->trigger();
        QCOMPARE(windows.errors.shown, QStringList{QStringLiteral("Cannot create file %1").arg(target)});
        QVERIFY(form.page().state().modified());
    }

    void exit_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("saveAs");   // empty: the save dialog is cancelled
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("exits");

        // The save dialog comes only after a Yes, so these two labels stand for every row that
        // answers Yes on a modified page.
        const QStringList promptAndDialog{"save changes", "save as"};
        // The queued Yes is never used here, because an unmodified page is not asked about.
        QTest::newRow("unmodified") << false << true << "" << QStringList{} << true;
        QTest::newRow("answer no") << true << false << "" << QStringList{"save changes"} << true;
        QTest::newRow("yes, dialog cancelled") << true << true << "" << promptAndDialog << false;
        QTest::newRow("yes, saved") << true << true << "page.jpg" << promptAndDialog << true;
        // The folder "missing" is never created, which makes the save fail. exit() also recognises
        // the row by this prefix.
        QTest::newRow("yes, save fails") << true << true << "missing/page.jpg" << promptAndDialog << false;
    }

    // File > Esci ends the program with status 1 after No or a save; a cancelled save
    // dialog or a failed save keeps it running with the page still modified.
    void exit()
    {
        QFETCH(bool, modified);
        QFETCH(bool, answer);
        QFETCH(QString, saveAs);
        QFETCH(QStringList, asked);
        QFETCH(bool, exits);
        PageWindows windows;
        TForm1 &form = *windows.form1;
        form.page().state().setModified(modified);
        windows.dialogs1().saveAnswers.push_back(answer);
        // With an empty name nothing is queued, and the scripted save dialog then answers as
        // cancelled.
        if (!saveAs.isEmpty())
            windows.dialogs1().pageFileNames.push_back(choiceFor(m_dir.filePath(saveAs)));
        // The spy has to exist before the command is triggered, as it records only the signals
        // sent after its creation.
        QSignalSpy exitsRequested(&form, &PageWindow::exitRequested);
        form.findChild<QAction *>(QStringLiteral("Esci1"))->trigger();
        QCOMPARE(windows.dialogs1().asked, asked);
        QCOMPARE(exitsRequested.size(), exits ? 1 : 0);
        // The first call of first() picks the signal, the second its first argument, the exit
        // status.
        if (exits)
            QCOMPARE(exitsRequested.first().first().toInt(), 1);
        QCOMPARE(windows.errors.shown.size(), saveAs.startsWith(QLatin1String("missing/")) ? 1 : 0);
        if (saveAs == QLatin1String("page.jpg"))
            QVERIFY(QFileInfo::exists(m_dir.filePath(saveAs)));
        // Only a completed save clears the flag. After "answer no" the program may exit, but the
        // page still counts as modified.
        QCOMPARE(form.page().state().modified(), modified && saveAs != QLatin1String("page.jpg"));
        // The window only asks for the exit by signal and does not hide itself, so it is visible
        // in every row.
        QVERIFY(form.isVisible());
    }

    // A page whose only change is its year is offered for saving.
    void yearThenExitAsks()
    {
        PageWindows windows;
        windows.dialogs1().years.push_back(QStringLiteral("2009"));
        windows.form1->Anno1Click();
        QVERIFY(windows.form1->page().state().modified());
        QSignalSpy exitsRequested(windows.form1.get(), &PageWindow::exitRequested);
        // No save answer is queued, so the prompt counts as No and the exit goes ahead.
        windows.form1->Esci1Click();
        QCOMPARE(windows.dialogs1().asked, (QStringList{"year", "save changes"}));
        QCOMPARE(exitsRequested.size(), 1);
    }

    void endingAsksForBothPages_data()
    {
        QTest::addColumn<QString>("path");         // "Esci" from either page, or "close" of the portrait page
        QTest::addColumn<bool>("fromLandscape");
        QTest::addColumn<QString>("thisAnswer");   // for the page in view; empty: not modified
        QTest::addColumn<QString>("otherAnswer");  // for the other page; empty: not modified
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("otherShown");      // the other page's window is shown at the end

        // An answer is "no", "cancel" (Yes, then the save dialog cancelled) or the name
        // saved as after Yes.
        const struct { const char *path; bool fromLandscape; } paths[] = {
            {"Esci", false}, {"Esci", true}, {"close", false}};
        // Nine rows for each of three paths make 27. Closing from the landscape page is not among
        // the paths, because that only brings the portrait window back.
        for (const auto &each : paths) {
            const char *path = each.path;
            const bool fromLandscape = each.fromLandscape;
            const QByteArray name = QByteArray(path) + (fromLandscape ? " from landscape" : " from portrait");
            // Puts the path in front of the row's name, as in "Esci from landscape, both modified,
            // No and No", which keeps the names distinct across the paths.
            const auto row = [&](const char *what, const char *thisAnswer, const char *otherAnswer, bool ends,
                                 bool otherShown) {
                QTest::addRow("%s, %s", name.constData(), what)
                    << QString::fromLatin1(path) << fromLandscape << QString::fromLatin1(thisAnswer)
                    << QString::fromLatin1(otherAnswer) << ends << otherShown;
            };
            row("other page modified, No", "", "no", true, true);
            row("other page modified, saved", "", "other.bmp", true, true);
            row("other page modified, save cancelled", "", "cancel", false, true);
            row("both modified, No and No", "no", "no", true, true);
            row("both modified, saved and saved", "this.jpg", "other.jpg", true, true);
            row("both modified, saved, then cancelled", "this.jpg", "cancel", false, true);
            // The other page has an answer ready, but the cancelled first save stops the ending
            // before that page is shown or asked about.
            row("both modified, first save cancelled", "cancel", "no", false, false);
            row("both modified, first save fails", "missing/this.bmp", "no", false, false);
            row("this page modified, save cancelled", "cancel", "", false, false);
        }
    }

    // Ending the program offers each modified page: the page in view first, then the
    // other one with its window shown. A cancelled save dialog or a failed save keeps the
    // program running with that page still modified.
    void endingAsksForBothPages()
    {
        QFETCH(QString, path);
        QFETCH(bool, fromLandscape);
        QFETCH(QString, thisAnswer);
        QFETCH(QString, otherAnswer);
        QFETCH(bool, ends);
        QFETCH(bool, otherShown);
        PageWindows windows;
        // For the landscape rows this goes through the portrait window's layout switch, so exactly
        // one window is in view when the ending starts.
        PageWindow &shown = windows.show(fromLandscape);
        PageWindow &other = fromLandscape ? static_cast<PageWindow &>(*windows.form1) : *windows.form4;
        ScriptedPageDialogs &thisDialogs = windows.dialogs(fromLandscape);
        ScriptedPageDialogs &otherDialogs = windows.dialogs(!fromLandscape);
        // Both pages are scripted before the command runs, since a single trigger or close goes
        // through the questions of both.
        script(shown, thisDialogs, thisAnswer);
        script(other, otherDialogs, otherAnswer);
        QSignalSpy exitsRequested(&shown, &PageWindow::exitRequested);
        // On the close path the window in view is the portrait one, so both spies then watch the
        // same window.
        QSignalSpy closeExits(windows.form1.get(), &PageWindow::exitRequested);

        bool closed = false;
        if (path == QLatin1String("close"))
            closed = windows.form1->close();
        else
            shown.findChild<QAction *>(QStringLiteral("Esci1"))->trigger();

        // True when the first page lets the ending go on: it was unmodified, answered No, or was
        // saved. "cancel" and "missing/this.bmp" stop it.
        const bool firstPassed = thisAnswer != QLatin1String("cancel") && !thisAnswer.startsWith(QLatin1String("missing/"));
        QCOMPARE(thisDialogs.asked, asked(thisAnswer));
        // When the first page stops the ending, the other page's dialogs must not have been asked
        // anything.
        QCOMPARE(otherDialogs.asked, firstPassed ? asked(otherAnswer) : QStringList());
        if (path == QLatin1String("close")) {
            QCOMPARE(closed, ends);
            QCOMPARE(closeExits.size(), ends ? 1 : 0);
            // Closing the window asks for status 0, while Esci asks for status 1.
            if (ends)
                QCOMPARE(closeExits.first().first().toInt(), 0);
        } else {
            QCOMPARE(exitsRequested.size(), ends ? 1 : 0);
            if (ends)
                QCOMPARE(exitsRequested.first().first().toInt(), 1);
        }
        // Only a failed save is an error. "missing/this.bmp" gives one message, while "cancel"
        // stops the ending without any.
        QCOMPARE(windows.errors.shown.size(), firstPassed ? 0 : thisAnswer == QLatin1String("cancel") ? 0 : 1);
        // A No lets the program end but leaves the page modified; only a save clears the flag.
        QCOMPARE(shown.page().state().modified(), !thisAnswer.isEmpty() && !savedAs(thisAnswer));
        // The other page's save counts only if the ending got that far. With "this.jpg" and
        // "other.jpg" both flags end up clear; with "cancel" and "no" both stay set.
        QCOMPARE(other.page().state().modified(), !otherAnswer.isEmpty() && !(firstPassed && savedAs(otherAnswer)));
        // When the program keeps running, exactly one window is in view: the one whose page
        // stopped the ending.
        if (!ends) {
            QCOMPARE(other.isVisible(), otherShown);
            QCOMPARE(shown.isVisible(), !otherShown);
        } else if (path == QLatin1String("Esci")) {
            QCOMPARE(other.isVisible(), otherShown);
        }
    }

    void closePortrait_data()
    {
        // Empty stands for a No, "cancel" for a Yes followed by a cancelled save dialog, and
        // anything else is the name to save as.
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("closes");
        QTest::newRow("answer no") << "" << true;
        QTest::newRow("saved") << "page.bmp" << true;
        QTest::newRow("save fails") << "missing/page.bmp" << false;
        QTest::newRow("yes, dialog cancelled") << "cancel" << false;
    }

    void closePortrait()
    {
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        PageWindows windows;
        TForm1 &form = *windows.form1;
        form.page().state().setModified(true);
        // The landscape page stays unmodified throughout, so only the portrait page's dialogs need
        // a script.
        windows.dialogs1().saveAnswers.push_back(!saveAs.isEmpty());
        if (!saveAs.isEmpty() && saveAs != QLatin1String("cancel"))
            windows.dialogs1().pageFileNames.push_back(choiceFor(m_dir.filePath(saveAs)));
        QSignalSpy exitsRequested(&form, &PageWindow::exitRequested);
        QCOMPARE(form.close(), closes);
        // Only the first question is compared, because every row but "answer no" goes on to the
        // save dialog.
        QCOMPARE(windows.dialogs1().asked.first(), QStringLiteral("save changes"));
        QCOMPARE(exitsRequested.size(), closes ? 1 : 0);
        if (closes)
            QCOMPARE(exitsRequested.first().first().toInt(), 0);
        QCOMPARE(form.page().state().modified(), saveAs != QLatin1String("page.bmp"));
        // A refused close must leave the window in view, so visibility is the opposite of closes.
        QCOMPARE(form.isVisible(), !closes);
    }

    void pictureMenu_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("opens");
        QTest::newRow("portrait grid") << true << "CCalendar5" << true;
        QTest::newRow("portrait month name") << true << "Label3" << true;
        QTest::newRow("portrait picture") << true << "Image1" << true;
        QTest::newRow("landscape grid") << false << "CCalendar5" << false;
        QTest::newRow("landscape page panel") << false << "Panel1" << false;
        QTest::newRow("landscape picture") << false << "Image1" << true;
    }

    // A right-click opens the picture menu anywhere on the portrait page, and only on the
    // picture in the landscape page.
    void pictureMenu()
    {
        QFETCH(bool, portrait);
        QFETCH(QString, element);
        QFETCH(bool, opens);
        PageWindows windows;
        PageWindow &window = portrait ? static_cast<PageWindow &>(*windows.form1) : *windows.form4;
        // PageWindows shows only the portrait window, so the landscape one has to be shown here
        // before it can be exposed.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *target = window.page().findChild<QWidget *>(element);
        QVERIFY(target);
        const QPoint at(3, 3);
        // The event goes straight to the element, with its global position worked out to match. Qt
        // passes a context menu event that a widget ignores on to its parent, so a window can
        // answer for the elements inside it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        QCOMPARE(window.popupMenu().isVisible(), opens);
        window.popupMenu().hide();
    }

    void removalDisablesPictureMenu()
    {
        PageWindows windows;
        windows.form1->CancellaImmagine1Click();
        for (QAction *item : windows.form1->popupMenu().actions())
            QVERIFY(!item->isEnabled());
        // Each window has its own picture menu, so removing the picture on the portrait page
        // leaves the landscape items enabled.
        QVERIFY(windows.form4->popupMenu().actions().first()->isEnabled());
    }

    // The portrait window has no maximise: wherever a maximise comes from (Qt's own title
    // bar on Wayland offers one), the window goes back as it was. The landscape window has one.
    void maximiseOnlyWhereOffered_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("portrait") << false << false;
        QTest::newRow("landscape") << true << true;
    }

    void maximiseOnlyWhereOffered()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, maximised);
        PageWindows windows;
        PageWindow &window = windows.show(landscape);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Taken once the window is exposed, as the size it must return to after a refused
        // maximise.
        const QSize size = window.size();
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        // Window state changes can arrive through the event loop, so the maximise and its undoing
        // get time to happen before the state is read.
        QTest::qWait(200);
        QCOMPARE(bool(window.windowState() & Qt::WindowMaximized), maximised);
        // The window system may restore the size later than the state, so this comparison is
        // retried until it holds or times out.
        if (!maximised)
            QTRY_COMPARE(window.size(), size);
    }

    void info()
    {
        PageWindows windows;
        windows.form1->Info1Click();
        QCOMPARE(windows.infoShownOver, windows.form1.get());
        // The landscape window is not in view here, yet its command must pass itself and not the
        // portrait window.
        windows.form4->Info1Click();
        QCOMPARE(windows.infoShownOver, windows.form4.get());
        QCOMPARE(windows.infoShown, 2);
    }

private:
    // True for an answer that ends in a written file: "this.jpg" counts, while "", "no", "cancel"
    // and "missing/this.bmp" do not.
    static bool savedAs(const QString &answer)
    {
        return !answer.isEmpty() && answer != QLatin1String("no") && answer != QLatin1String("cancel")
            && !answer.startsWith(QLatin1String("missing/"));
    }

    // What the save prompt and the save dialog are asked for an answer.
    static QStringList asked(const QString &answer)
    {
        if (answer.isEmpty())
            return {};
        if (answer == QLatin1String("no"))
            return {QStringLiteral("save changes")};
        // A cancelled dialog and a failed save were both asked for a name, so they give the same
        // two labels as a successful save.
        return {QStringLiteral("save changes"), QStringLiteral("save as")};
    }

    // Marks the window's page modified when there is an answer, and scripts it.
    void script(PageWindow &window, ScriptedPageDialogs &dialogs, const QString &answer) const
    {
        if (answer.isEmpty())
            return;
        window.page().state().setModified(true);
        dialogs.saveAnswers.push_back(answer != QLatin1String("no"));
        // For "cancel" the prompt gets its Yes but no file name is queued, and that makes the save
        // dialog answer as cancelled.
        if (answer != QLatin1String("no") && answer != QLatin1String("cancel"))
            dialogs.pageFileNames.push_back(choiceFor(m_dir.filePath(answer)));
    }

    // Lives as long as the test object and deletes the folder with everything saved in it when
    // destroyed.
    QTemporaryDir m_dir;
    QString m_picture;
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
ALMAVERA_TEST_MAIN(TestPageWindow)
#include "tst_pagewindow.moc"

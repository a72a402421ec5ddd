// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"
#include "PageWindows.h"
#include "RunningAlmavera.h"
#include "ScreenGrab.h"
#include "SmallPhoto.h"
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using Handler = void (PageWindow::*)();

const QString italian = QStringLiteral("it_IT.UTF-8");
// An open menu or a completion list: a window with no title of its own.
const QString untitled = QStringLiteral("almavera");

// What is changed in the font dialog before it is confirmed: nothing, or the style
// typed into its list and the size into its field.
struct FontChange
{
    QString style;
    int size = 0;
};

} // namespace

Q_DECLARE_METATYPE(Handler)
Q_DECLARE_METATYPE(FontChange)
Q_DECLARE_METATYPE(QList<FontChange>)

// The program's dialogs as an Italian user meets them on a desktop, answered from the
// keyboard: what they open on and what they do with what is typed into them. The saved
// page is compared with the page this process renders for the same answers.
class TestItalianDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void fontDialogOpensOnTheFontGiven_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QList<FontChange>>("changes");   // one for each opening
        QTest::addColumn<TFont>("font");                  // what each opening hands the command

        const auto sans = [](int height) {
            return TFont{QStringLiteral("Liberation Sans"), height, TFont::DefaultCharset, clWindowText, 0};
        };
        QTest::newRow("title font, confirmed unchanged")
            << false << "a" << &PageWindow::FontTitolo1Click << QList<FontChange>{{}} << sans(-11);
        QTest::newRow("month font, landscape, only the size changed")
            << true << "m" << &PageWindow::FontTesto1Click << QList<FontChange>{{QString(), 12}} << sans(-16);
        QTest::newRow("title font, Regular at 20 points, then reopened and confirmed")
            << false << "a" << &PageWindow::FontTitolo1Click
            << QList<FontChange>{{QStringLiteral("Regular"), 20}, {}} << sans(-27);
    }

    // The style list preselects the font's own style, not the first of the list (Bold
    // Italic): a font confirmed unchanged stays regular.
    void fontDialogOpensOnTheFontGiven()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, item);
        QFETCH(Handler, handler);
        QFETCH(QList<FontChange>, changes);
        QFETCH(TFont, font);

        RunningAlmavera program(m_dir->path(), RunningAlmavera::User::Current, italian);
        const WId page = shownPage(program, landscape);
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        for (const FontChange &change : changes) {
            QVERIFY(program.choose(page, QStringLiteral("o"), item));
            QCOMPARE(answerFontDialog(program, change), QString());
        }
        QCOMPARE(program.savePage(page, savedPath()), QString());

        PageWindows windows;
        PageWindow &window = windows.show(landscape);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Desktop::waitUntilFramed(window.winId());
        for (qsizetype i = 0; i < changes.size(); ++i)
            windows.dialogs(landscape).fonts.push_back(font);
        const QImage before = window.view().CapturePagePicture();
        for (qsizetype i = 0; i < changes.size(); ++i)
            (window.*handler)();
        const QImage expected = window.view().CapturePagePicture();
        QVERIFY(expected != before);
        QCOMPARE(ScreenGrab::mismatch(QImage(savedPath(), "BMP"), expected), QString());
    }

    // A folder named like a picture, typed into the name field and confirmed, is
    // entered: no completion list is left over the type list, and a file of the folder
    // typed next opens at once.
    void folderTypedIntoTheOpenDialog()
    {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.jpg")));
        const QString photo = m_dir->filePath(QStringLiteral("folder.jpg/inside.bmp"));
        QVERIFY(SmallPhoto::picture().save(photo, "BMP"));

        RunningAlmavera program(m_dir->path(), RunningAlmavera::User::Current, italian);
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QVERIFY(program.choose(page, QStringLiteral("f"), QStringLiteral("i")));
        const QString title = QStringLiteral("Apri");
        const WId dialog = program.window(title);
        QVERIFY2(dialog, qPrintable(program.missing(title)));
        Desktop::enterText(dialog, QStringLiteral("folder.jpg"));
        QTest::qWait(500);
        QVERIFY2(!program.window(untitled, 300), "a completion list is left open");
        QVERIFY2(program.window(title, 300), "the open dialog has gone");

        Desktop::type(dialog, QStringLiteral("inside.bmp"));
        Desktop::press(dialog, {QStringLiteral("Return")});
        QVERIFY2(Desktop::waitUntilHidden(dialog), "the open dialog stays open");
        QCOMPARE(savedPictureMatches(program, page, photo), QString());
    }

    void typedPathOpens_data()
    {
        QTest::addColumn<QString>("typed");   // FILE stands for the photo's full path
        QTest::newRow("full path") << "FILE";
        QTest::newRow("file URL") << "file://FILE";
    }

    // A file of the folder shown, named by its full path or its URL in the name field.
    void typedPathOpens()
    {
        QFETCH(QString, typed);
        const QString photo = m_dir->filePath(QStringLiteral("photo.bmp"));
        QVERIFY(SmallPhoto::picture().save(photo, "BMP"));

        RunningAlmavera program(m_dir->path(), RunningAlmavera::User::Current, italian);
        const WId page = program.pageWindow();
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.insertPicture(page, typed.replace(QLatin1String("FILE"), photo)), QString());
        QCOMPARE(savedPictureMatches(program, page, photo), QString());
    }

private:
    QString savedPath() const { return m_dir->filePath(QStringLiteral("page.bmp")); }

    static WId shownPage(const RunningAlmavera &program, bool landscape)
    {
        const WId portrait = program.pageWindow();
        return landscape && portrait ? program.switchLayout(portrait) : portrait;
    }

    // Empty when the program's portrait page, saved, shows the photo as inserted;
    // otherwise what differs. A failure message box would stand in the way of saving.
    QString savedPictureMatches(const RunningAlmavera &program, WId page, const QString &photo) const
    {
        const QString saved = program.savePage(page, savedPath());
        if (!saved.isEmpty())
            return saved;
        PageWindows windows;
        PageWindow &window = windows.show(false);
        if (!QTest::qWaitForWindowExposed(&window))
            return QStringLiteral("the page window is not shown");
        windows.dialogs1().picturesToInsert.push_back(PictureFileChoice{photo, false});
        window.InserisciImmagine1Click();
        return ScreenGrab::mismatch(QImage(savedPath(), "BMP"), window.view().CapturePagePicture());
    }

    // The font dialog in Italian, answered through the mnemonics of its style list
    // ("St&ile del carattere") and size field ("Dimen&sione"), confirmed with Enter
    // from the face list ("&Carattere").
    static QString answerFontDialog(const RunningAlmavera &program, const FontChange &change)
    {
        const QString title = QStringLiteral("Seleziona carattere");
        const WId dialog = program.window(title);
        if (!dialog)
            return program.missing(title);
        if (!change.style.isEmpty()) {
            Desktop::press(dialog, {QStringLiteral("alt+i")});
            Desktop::type(dialog, change.style);
        }
        if (change.size) {
            Desktop::press(dialog, {QStringLiteral("alt+s")});
            Desktop::type(dialog, QString::number(change.size));
        }
        Desktop::press(dialog, {QStringLiteral("alt+c"), QStringLiteral("Return")});
        return Desktop::waitUntilHidden(dialog) ? QString() : QStringLiteral("the font dialog stays open");
    }

    std::optional<QTemporaryDir> m_dir;
};

ALMAVERA_TEST_MAIN(TestItalianDialogs)
#include "tst_italiandialogs.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Desktop.h"
#include "PageWindows.h"
#include "RunningAlmavera.h"
#include "ScreenGrab.h"
#include "SmallPhoto.h"
#include "TestMain.h"

#include "page/Page.h"
#include "page/PictureBox.h"

#include <QTemporaryDir>

namespace {

using Handler = void (PageWindow::*)();

// What is picked in the font dialog: the face and the style typed into their lists,
// which select the first entry they begin, the size typed into its field, the effects
// ticked, and the colour typed into the colour list by the name it shows.
struct FontAnswer
{
    QString family;
    QString style;
    int size = 0;
    bool underline = false;
    bool strikeOut = false;
    QString colour;
};

// An item of the picture popup menu by its accelerator, and the handler it stands for.
struct PopupCommand
{
    QString item;
    Handler handler = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Handler)
Q_DECLARE_METATYPE(FontAnswer)
Q_DECLARE_METATYPE(TFont)
Q_DECLARE_METATYPE(PopupCommand)

// Every editing command of the Opzioni menu and of the picture popup menu, driven in
// the real program by its accelerators with its real dialog answered from the
// keyboard: the page it then saves is the page this process renders when the
// command's handler gets the same answer.
class TestMenuCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void colourCommand_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("title background") << false << "c" << &PageWindow::ColoreTitolo1Click << QColor(0x20, 0x80, 0xc0);
        QTest::newRow("month-name background") << false << "n" << &PageWindow::ColoreTesto1Click << QColor(0xc0, 0x40, 0x20);
        QTest::newRow("grid background") << false << "g" << &PageWindow::Mesicoloresfondogriglia1Click << QColor(0x40, 0xa0, 0x60);
        QTest::newRow("base background") << false << "s" << &PageWindow::ColoreSfondo1Click << QColor(0xe0, 0xd0, 0xa0);
        QTest::newRow("grid background, landscape")
            << true << "g" << &PageWindow::Mesicoloresfondogriglia1Click << QColor(0x60, 0x30, 0x90);
        QTest::newRow("base background, landscape") << true << "s" << &PageWindow::ColoreSfondo1Click << QColor(0x10, 0x60, 0x40);
    }

    // The colour typed into the colour dialog's HTML field.
    void colourCommand()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, item);
        QFETCH(Handler, handler);
        QFETCH(QColor, colour);

        RunningAlmavera program(m_dir->path());
        const WId page = shownPage(program, landscape);
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QVERIFY(program.choose(page, QStringLiteral("o"), item));
        QCOMPARE(answerColourDialog(program, colour), QString());
        QCOMPARE(program.savePage(page, savedPath()), QString());

        PageWindows windows;
        PageWindow &window = windows.show(landscape);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Desktop::waitUntilFramed(window.winId());
        windows.dialogs(landscape).colours.push_back(TColor::fromRgb(colour));
        QCOMPARE(savedMatches(window, handler), QString());
    }

    void fontCommand_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<FontAnswer>("answer");
        QTest::addColumn<TFont>("font");   // what the dialog is to hand the command

        const auto font = [](const char *name, int height, const QColor &colour, int style) {
            return TFont{QLatin1String(name), height, TFont::DefaultCharset, TColor::fromRgb(colour), style};
        };
        // Point sizes become character heights at 96 pixels per inch.
        QTest::newRow("title font")
            << false << "a" << &PageWindow::FontTitolo1Click
            << FontAnswer{QStringLiteral("Liberation Serif"), QStringLiteral("Bold Italic"), 14, true, false, QStringLiteral("Red")}
            << font("Liberation Serif", -19, Qt::red, TFont::Bold | TFont::Italic | TFont::Underline);
        QTest::newRow("month font")
            << false << "m" << &PageWindow::FontTesto1Click
            << FontAnswer{QStringLiteral("DejaVu Serif"), QStringLiteral("Italic"), 9, false, true, QStringLiteral("Navy")}
            << font("DejaVu Serif", -12, QColor(0, 0, 128), TFont::Italic | TFont::StrikeOut);
        QTest::newRow("month font, landscape")
            << true << "m" << &PageWindow::FontTesto1Click
            << FontAnswer{QStringLiteral("Liberation Serif"), QStringLiteral("Regular"), 10, true, false, QStringLiteral("Purple")}
            << font("Liberation Serif", -13, QColor(128, 0, 128), TFont::Underline);
        QTest::newRow("title font, landscape")
            << true << "a" << &PageWindow::FontTitolo1Click
            << FontAnswer{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Oblique"), 20, false, false, QStringLiteral("Teal")}
            << font("DejaVu Sans Mono", -27, QColor(0, 128, 128), TFont::Italic);
    }

    void fontCommand()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, item);
        QFETCH(Handler, handler);
        QFETCH(FontAnswer, answer);
        QFETCH(TFont, font);

        RunningAlmavera program(m_dir->path());
        const WId page = shownPage(program, landscape);
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QVERIFY(program.choose(page, QStringLiteral("o"), item));
        QCOMPARE(answerFontDialog(program, answer), QString());
        QCOMPARE(program.savePage(page, savedPath()), QString());

        PageWindows windows;
        PageWindow &window = windows.show(landscape);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Desktop::waitUntilFramed(window.winId());
        windows.dialogs(landscape).fonts.push_back(font);
        QCOMPARE(savedMatches(window, handler), QString());
    }

    void pictureCommands_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QList<PopupCommand>>("commands");

        const PopupCommand fit{QStringLiteral("a"), &PageWindow::AdattaImmagine1Click};
        const PopupCommand ownSize{QStringLiteral("o"), &PageWindow::ImmagineOriginale1Click};
        const PopupCommand remove{QStringLiteral("c"), &PageWindow::CancellaImmagine1Click};
        for (bool landscape : {false, true}) {
            const char *layout = landscape ? "landscape" : "portrait";
            QTest::addRow("fit, %s", layout) << landscape << QList<PopupCommand>{fit};
            QTest::addRow("fit then own size, %s", layout) << landscape << QList<PopupCommand>{fit, ownSize};
            QTest::addRow("remove, %s", layout) << landscape << QList<PopupCommand>{remove};
        }
    }

    // A picture smaller than the frame, inserted, then the popup menu opened over it
    // with the right button for each command in turn.
    void pictureCommands()
    {
        QFETCH(bool, landscape);
        QFETCH(QList<PopupCommand>, commands);

        const QString photo = m_dir->filePath(QStringLiteral("photo.bmp"));
        QVERIFY(SmallPhoto::picture().save(photo, "BMP"));

        PageWindows windows;
        PageWindow &window = windows.show(landscape);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Desktop::waitUntilFramed(window.winId());
        windows.dialogs(landscape).picturesToInsert.push_back(PictureFileChoice{photo, false});
        window.InserisciImmagine1Click();
        QVERIFY(window.page().Image1().hasPicture());
        for (qsizetype i = 0; i + 1 < commands.size(); ++i)
            (window.*commands.at(i).handler)();
        const QWidget &image = window.page().Image1();
        const QWidget &clientArea = *window.view().viewport();
        const QPoint overPicture = image.mapTo(&clientArea, image.rect().center());
        const QImage expected = pageAfter(window, commands.last().handler);
        QVERIFY(!expected.isNull());
        windows.form1->hide();
        windows.form4->hide();

        RunningAlmavera program(m_dir->path());
        const WId page = shownPage(program, landscape);
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        QCOMPARE(program.insertPicture(page, photo), QString());
        // The client area fills the window below its menu bar.
        const QPoint at = overPicture + QPoint(0, Desktop::geometry(page).height() - clientArea.height());
        for (const PopupCommand &command : commands)
            QVERIFY2(program.chooseFromPopup(page, at, command.item), qPrintable(command.item));
        QCOMPARE(program.savePage(page, savedPath()), QString());
        QCOMPARE(ScreenGrab::mismatch(QImage(savedPath(), "BMP"), expected), QString());
    }

    void removeBeforeAnyPicture_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }

    // "Cancella Immagine" before any picture was inserted leaves the page as it starts:
    // the frame keeps its own colour and its caption.
    void removeBeforeAnyPicture()
    {
        QFETCH(bool, landscape);
        PageWindows windows;
        PageWindow &window = windows.show(landscape);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Desktop::waitUntilFramed(window.winId());
        const QWidget &image = window.page().Image1();
        const QWidget &clientArea = *window.view().viewport();
        const QPoint overFrame = image.mapTo(&clientArea, image.rect().center());
        const QImage expected = window.view().CapturePagePicture();
        windows.form1->hide();
        windows.form4->hide();

        RunningAlmavera program(m_dir->path());
        const WId page = shownPage(program, landscape);
        QVERIFY2(page, qPrintable(program.missing(RunningAlmavera::pageTitle())));
        const QPoint at = overFrame + QPoint(0, Desktop::geometry(page).height() - clientArea.height());
        QVERIFY(program.chooseFromPopup(page, at, QStringLiteral("c")));
        QCOMPARE(program.savePage(page, savedPath()), QString());
        const QImage saved(savedPath(), "BMP");
        QCOMPARE(ScreenGrab::mismatch(saved, expected), QString());
        const QRect frame = window.page().layout().frame;
        QCOMPARE(saved.pixelColor(frame.left() + frame.width() / 4, frame.top() + frame.height() / 4), clSilver.resolve());
    }

private:
    QString savedPath() const { return m_dir->filePath(QStringLiteral("page.bmp")); }

    // The program's page window of the layout, switched to from the portrait one.
    static WId shownPage(const RunningAlmavera &program, bool landscape)
    {
        const WId portrait = program.pageWindow();
        return landscape && portrait ? program.switchLayout(portrait) : portrait;
    }

    // The window's page picture once the handler has run; null when the handler left
    // the page as it was, so that nothing would be shown by comparing.
    static QImage pageAfter(PageWindow &window, Handler handler)
    {
        const QImage before = window.view().CapturePagePicture();
        (window.*handler)();
        const QImage after = window.view().CapturePagePicture();
        return after == before ? QImage() : after;
    }

    // Empty when the saved page is the page the handler makes; otherwise how they differ.
    QString savedMatches(PageWindow &window, Handler handler) const
    {
        const QImage expected = pageAfter(window, handler);
        if (expected.isNull())
            return QStringLiteral("the command leaves the page as it was");
        return ScreenGrab::mismatch(QImage(savedPath(), "BMP"), expected);
    }

    // The colour dialog: its editor unfolded from the basic form it opens in, the colour
    // typed into its HTML field, confirmed with Enter.
    static QString answerColourDialog(const RunningAlmavera &program, const QColor &colour)
    {
        const QString title = QStringLiteral("Select Color");
        const WId dialog = program.window(title);
        if (!dialog)
            return program.missing(title);
        const int basicWidth = Desktop::geometry(dialog).width();
        Desktop::press(dialog, {QStringLiteral("alt+d")});
        if (!QTest::qWaitFor([&] { return Desktop::geometry(dialog).width() > basicWidth; }, Desktop::Timeout))
            return QStringLiteral("the colour dialog does not unfold its editor");
        Desktop::press(dialog, {QStringLiteral("alt+h"), QStringLiteral("ctrl+a")});
        Desktop::type(dialog, colour.name());
        Desktop::press(dialog, {QStringLiteral("Return")});
        return Desktop::waitUntilHidden(dialog) ? QString() : QStringLiteral("the colour dialog stays open");
    }

    // The font dialog answered through the mnemonics of its lists, its size field and
    // its effects.
    static QString answerFontDialog(const RunningAlmavera &program, const FontAnswer &answer)
    {
        const QString title = QStringLiteral("Select Font");
        const WId dialog = program.window(title);
        if (!dialog)
            return program.missing(title);
        Desktop::press(dialog, {QStringLiteral("alt+f")});
        Desktop::type(dialog, answer.family);
        Desktop::press(dialog, {QStringLiteral("alt+y")});
        Desktop::type(dialog, answer.style);
        Desktop::press(dialog, {QStringLiteral("alt+s")});
        Desktop::type(dialog, QString::number(answer.size));
        if (answer.underline)
            Desktop::press(dialog, {QStringLiteral("alt+u")});
        if (answer.strikeOut)
            Desktop::press(dialog, {QStringLiteral("alt+k")});
        // The colour list has no mnemonic; it comes just before the face list in the
        // dialog's tab chain. Enter confirms from the face list.
        Desktop::press(dialog, {QStringLiteral("alt+f"), QStringLiteral("shift+Tab")});
        Desktop::type(dialog, answer.colour);
        Desktop::press(dialog, {QStringLiteral("alt+f"), QStringLiteral("Return")});
        return Desktop::waitUntilHidden(dialog) ? QString() : QStringLiteral("the font dialog stays open");
    }

    std::optional<QTemporaryDir> m_dir;
};

ALMAVERA_TEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"

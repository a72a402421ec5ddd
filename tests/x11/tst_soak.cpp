#include "PageWindows.h"
#include "ServerInput.h"
#include "TestMain.h"

#include "pictures/ExtensionRule.h"
#include "page/Page.h"
#include "page/PageLabel.h"
#include "page/PageView.h"
#include "page/PictureBox.h"
#include "page/monthgrid/Ccalendr.h"

#include <QAction>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

constexpr int actionCount = 10000;
// Fonts, glyph caches, the picture codecs and the X server's first answers have all been
// met after this many actions; memory is compared from here on.
constexpr int warmUpActions = 1000;
constexpr std::uint32_t defaultSeed = 20030611;
// Steady state after warm-up: each page holds one frame picture, its prepared copy and
// the last saved page picture (about 1.4 MiB each), and Qt's caches are bounded; a clean
// run grows by about 1 MiB. Leaking one page picture per save (some 450 a run) or one
// 600 x 400 frame picture per insertion of it (some 300) passes 32 MiB within the first
// few dozen, while allocator fragmentation and late cache fills stay far below it.
constexpr qint64 residentGrowthBound = 32 * 1024 * 1024;
// How long the program may take to run a call posted to it before it counts as hung.
constexpr int answerTimeoutMs = 5000;

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() < 2 ? -1 : fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

QString mebibytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MiB");
}

std::uint32_t soakSeed()
{
    bool ok = false;
    const std::uint32_t seed = qEnvironmentVariable("ALMAVERA_SOAK_SEED").toUInt(&ok);
    return ok ? seed : defaultSeed;
}

// A picture file the soak inserts again and again; size is empty for a file whose
// insertion must fail.
struct SoakPicture
{
    QString path;
    std::optional<QSize> size;
};

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, ((x / 8 + y / 8) & 1) ? 30 : 220));
    QPainter painter(&image);
    painter.drawEllipse(QRect(0, 0, width, height).adjusted(4, 4, -4, -4));
    return image;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Good pictures of both kinds and sizes smaller and larger than the frame, files cut
// short where the reader still takes them, and files it must refuse.
void writePictures(const QDir &dir, std::vector<SoakPicture> &pictures)
{
    const auto add = [&](const QString &name, const QByteArray &bytes, std::optional<QSize> size) {
        const QString path = dir.filePath(name);
        QVERIFY(writeBytes(path, bytes));
        pictures.push_back({path, size});
    };
    const QImage small = gradient(60, 40);
    const QImage large = gradient(600, 400);
    const QByteArray largeBmp = encoded(large, "BMP");
    const QByteArray largeJpeg = encoded(large, "JPEG");
    add(QStringLiteral("small.bmp"), encoded(small, "BMP"), small.size());
    add(QStringLiteral("large.BMP"), largeBmp, large.size());
    add(QStringLiteral("palette.bmp"), encoded(small.convertToFormat(QImage::Format_Indexed8), "BMP"), small.size());
    add(QStringLiteral("small.jpg"), encoded(small, "JPEG"), small.size());
    add(QStringLiteral("large.jpeg"), largeJpeg, large.size());
    add(QStringLiteral("grey"), encoded(small.convertToFormat(QImage::Format_Grayscale8), "JPEG"), small.size());
    // Cut inside the pixel data: the rest of the picture is filled in.
    add(QStringLiteral("cut-pixels.bmp"), largeBmp.left(largeBmp.size() / 2), large.size());
    add(QStringLiteral("cut-scan.jpg"), largeJpeg.left(largeJpeg.size() * 2 / 3), large.size());

    add(QStringLiteral("cut-header.bmp"), largeBmp.left(30), std::nullopt);
    QByteArray garbage(4000, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) >> 3);
    add(QStringLiteral("garbage.bmp"), garbage, std::nullopt);
    add(QStringLiteral("garbage.jpg"), garbage, std::nullopt);
    add(QStringLiteral("empty.jpg"), QByteArray(), std::nullopt);
    add(QStringLiteral("bitmap-named.jpg"), encoded(small, "BMP"), std::nullopt);
    pictures.push_back({dir.filePath(QStringLiteral("missing.bmp")), std::nullopt});
    pictures.push_back({dir.filePath(QStringLiteral("no folder/missing.jpg")), std::nullopt});
    QVERIFY(dir.mkpath(QStringLiteral("folder.bmp")));
    pictures.push_back({dir.filePath(QStringLiteral("folder.bmp")), std::nullopt});
}

// What the soak knows a page must be in, kept alongside the page.
struct PageModel
{
    bool modified = false;
    bool pictureMenuEnabled = true;
    bool stretch = false;
};

// The date each grid of a page holds, by month.
using GridDates = std::array<QDate, 12>;

// Random user actions on the two page windows, each followed by the checks that the
// program still answers and that the pages are in the state the actions left them.
class Soak
{
public:
    Soak(PageWindows &windows, std::uint32_t seed, const QDir &dir)
        : m_windows(windows), m_random(seed), m_dir(dir)
    {
        QVERIFY2(m_input.isValid(), "the X server has no XTest extension");
        writePictures(dir, m_pictures);
        m_form1 = m_windows.form1.get();
        m_form4 = m_windows.form4.get();
        m_exits.emplace(m_windows.form1.get(), &PageWindow::exitRequested);
        m_exits4.emplace(m_windows.form4.get(), &PageWindow::exitRequested);
    }

    // Runs one random action and checks what it left; the test has failed if it returns
    // with QTest::currentTestFailed().
    void step()
    {
        m_allowedErrors.clear();
        m_expectedAsked.clear();
        m_expectedOtherAsked.clear();
        m_windows.errors.shown.clear();
        m_windows.dialogs1().asked.clear();
        m_windows.dialogs4().asked.clear();
        m_acting = &dialogs();
        act();
        if (QTest::currentTestFailed())
            return;
        checkStillAnswers();
        if (QTest::currentTestFailed())
            return;
        checkState();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(m_input.settleWindows(window().winId(), otherWindow().winId()),
                 "the window manager did not show the page window in view and withdraw the other");
    }

    const QString &lastAction() const { return m_action; }
    const std::deque<QString> &recentActions() const { return m_recent; }
    const std::map<QString, int> &actionCounts() const { return m_counts; }

private:
    // Random numbers

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T &oneOf(const std::vector<T> &choices) { return choices.at(below(int(choices.size()))); }

    // The page the user sees

    bool portraitShown() const { return m_portraitShown; }
    PageWindow &window() const
    {
        return m_portraitShown ? static_cast<PageWindow &>(*m_windows.form1) : *m_windows.form4;
    }
    // The page window out of view.
    PageWindow &otherWindow() const
    {
        return m_portraitShown ? static_cast<PageWindow &>(*m_windows.form4) : *m_windows.form1;
    }
    ScriptedPageDialogs &dialogs() const { return m_windows.dialogs(!m_portraitShown); }
    Page &page() const { return window().page(); }
    PageModel &model() { return m_portraitShown ? m_model1 : m_model4; }
    // The page out of view.
    ScriptedPageDialogs &otherDialogs() const { return m_windows.dialogs(m_portraitShown); }
    PageModel &otherModel() { return m_portraitShown ? m_model4 : m_model1; }

    void begin(const QString &kind, const QString &detail)
    {
        ++m_counts[kind];
        m_action = QStringLiteral("%1 %2: %3").arg(m_portraitShown ? "portrait" : "landscape", kind, detail);
        m_recent.push_back(m_action);
        if (m_recent.size() > 12)
            m_recent.pop_front();
    }

    // Adds a detail to the description of the running action.
    void note(const QString &detail)
    {
        m_action += QStringLiteral(", ") + detail;
        m_recent.back() = m_action;
    }

    // The action must show this error, once.
    void expectError(const QString &message)
    {
        m_allowedErrors << message;
        m_requiredError = true;
    }

    void act()
    {
        using Action = void (Soak::*)();
        struct Weighted
        {
            int weight;
            Action action;
        };
        static const std::vector<Weighted> actions{
            {9, &Soak::gridClick},    {7, &Soak::gridDrag},        {9, &Soak::gridKeys},
            {7, &Soak::wheel},        {7, &Soak::year},            {4, &Soak::font},
            {6, &Soak::colour},       {7, &Soak::insertPicture},   {5, &Soak::pictureCommand},
            {3, &Soak::save},         {3, &Soak::layoutSwitch},    {1, &Soak::closeLandscape},
            {1, &Soak::info},         {1, &Soak::print},           {1, &Soak::exitCommand},
        };
        static const int total = [] {
            int sum = 0;
            for (const Weighted &w : actions)
                sum += w.weight;
            return sum;
        }();
        int roll = below(total);
        for (const Weighted &w : actions) {
            if (roll < w.weight) {
                (this->*w.action)();
                return;
            }
            roll -= w.weight;
        }
    }

    // Menu commands, run the three ways a user runs them

    QAction &command(const char *name) const
    {
        auto *action = window().findChild<QAction *>(QLatin1String(name));
        if (!action)
            qFatal("the page window has no menu item %s", name);
        return *action;
    }

    // Runs a main menu item by its QAction, by the mouse on the menu bar and the menu,
    // or by the keyboard with the accelerators; false when the test has failed.
    bool runMenuItem(const char *name)
    {
        QAction &item = command(name);
        switch (below(3)) {
        case 0:
            note(QStringLiteral("by its action"));
            item.trigger();
            break;
        case 1:
            note(QStringLiteral("by mouse"));
            runByMouse(item);
            break;
        default:
            note(QStringLiteral("by keyboard"));
            runByKeyboard(item);
            break;
        }
        return !QTest::currentTestFailed();
    }

    // The menu bar entry that holds the item, or the item itself for Info.
    QAction *menuBarEntry(const QAction &item) const
    {
        for (QAction *entry : window().menuBar()->actions()) {
            if (entry == &item || (entry->menu() && entry->menu()->actions().contains(&item)))
                return entry;
        }
        return nullptr;
    }

    void runByMouse(QAction &item)
    {
        makeActive(window());
        if (QTest::currentTestFailed())
            return;
        QMenuBar &bar = *window().menuBar();
        QAction *entry = menuBarEntry(item);
        QVERIFY(entry);
        clickAfterMoves(bar, bar.actionGeometry(entry).center());
        if (entry == &item)
            return;
        QMenu *menu = entry->menu();
        QVERIFY2(QApplication::activePopupWidget() == menu, "the menu did not open on a click on its title");
        clickAfterMoves(*menu, menu->actionGeometry(&item).center());
    }

    // The pointer comes to the point over the widget in a few moves, then the button goes
    // down and up there, each event through the widget's window as the window system
    // hands a pointer's on. A menu takes a press and a release for a choice only once the
    // pointer has moved since it opened (more than six moves, or far enough); Qt 6.8's
    // close on a press that comes without. Events sent to the widget itself would not
    // count as moves, and a move without a button would warp the real pointer instead.
    static void clickAfterMoves(QWidget &widget, const QPoint &at)
    {
        QWindow *window = widget.window()->windowHandle();
        QVERIFY(window);
        const QPoint local = window->mapFromGlobal(widget.mapToGlobal(at));
        // Along the item's row, each move to a new point: a move that goes nowhere is dropped.
        constexpr int moves = 10;
        const QPoint from = local - QPoint(2 * moves, 0);
        for (int step = 1; step <= moves; ++step)
            QTest::mouseMove(window, from + (local - from) * step / moves);
        QTest::mousePress(window, Qt::LeftButton, {}, local);
        QTest::mouseRelease(window, Qt::LeftButton, {}, local);
    }

    static char accelerator(const QString &caption)
    {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at < 0 ? '\0' : caption.at(at + 1).toLower().toLatin1();
    }

    // Whether Qt takes the window for the active one, as its shortcuts do: QApplication's
    // active window follows the window system's focus a moment later, and none while a
    // focus change is still on its way means the focus window's.
    static bool isActive(PageWindow &shown)
    {
        const QWidget *active = QApplication::activeWindow();
        return active == &shown || (!active && shown.windowHandle() && shown.windowHandle()->isActive());
    }

    // Brings the window to the front as a user does, by a click where its menu bar holds no
    // title, through the X server: a window manager sees a user's click, and Qt's own
    // request carries the click's time. Then waits until Qt takes it for the active
    // window: a focus change that comes while a menu is open is dropped.
    void makeActive(PageWindow &shown)
    {
        if (!isActive(shown) || !m_input.hasFocus(shown.winId())) {
            QMenuBar &bar = *shown.menuBar();
            const QPoint empty(bar.width() - 4, bar.height() / 2);
            QVERIFY2(!bar.actionAt(empty), "the menu bar has no empty place to click on");
            // A window manager now and then keeps a click for itself, never letting the
            // program have it; a user then clicks again.
            bool clicked = false;
            for (int attempt = 0; attempt < 3 && !clicked; ++attempt)
                clicked = m_input.click(shown.winId(), bar.mapTo(&shown, empty), 1);
            QVERIFY2(clicked, "the program did not get the click");
        }
        if (!QTest::qWaitFor([&] { return isActive(shown); }, answerTimeoutMs)) {
            qCritical() << "active window" << QApplication::activeWindow() << "focus window" << QGuiApplication::focusWindow()
                        << "page window" << shown.windowHandle();
            QFAIL("the page window never became active");
        }
        QVERIFY2(m_input.settle(shown.winId()), "the window manager did not finish with the click");
    }

    void runByKeyboard(QAction &item)
    {
        PageWindow &shown = window();
        makeActive(shown);
        if (QTest::currentTestFailed())
            return;
        QAction *entry = menuBarEntry(item);
        QVERIFY(entry);
        QTest::keyClick(&shown, accelerator(entry->text()), Qt::AltModifier);
        if (entry == &item) {
            // The bar keeps the item it ran highlighted for a moment, as the key goes up;
            // a pointer that comes meanwhile opens the menu it passes over. A user's hand
            // takes longer to get to the mouse.
            QMenuBar &bar = *shown.menuBar();
            static_cast<void>(QTest::qWaitFor([&] { return !bar.activeAction(); }, answerTimeoutMs));
            return;
        }
        QMenu *menu = entry->menu();
        QVERIFY2(QApplication::activePopupWidget() == menu, "the menu did not open on its accelerator");
        const char letter = accelerator(item.text());
        if (letter) {
            QTest::keyClick(menu, letter);
            return;
        }
        // The layout switch has no accelerator: it is the first item, reached by Home.
        QTest::keyClick(menu, Qt::Key_Home);
        QCOMPARE(menu->activeAction(), &item);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    // Grids: clicks, drags, keys and the wheel

    TCCalendar &randomGrid() { return page().grid(between(1, 12)); }

    QPoint pointIn(const QRect &area) { return {between(area.left(), area.right()), between(area.top(), area.bottom())}; }

    void gridClick()
    {
        TCCalendar &grid = randomGrid();
        const QPoint at = pointIn(grid.rect());
        const Qt::MouseButton button = chance(90) ? Qt::LeftButton : Qt::MiddleButton;
        begin(QStringLiteral("grid click"), QStringLiteral("month %1 at (%2, %3), %4 button")
                                                .arg(monthOf(grid)).arg(at.x()).arg(at.y())
                                                .arg(button == Qt::LeftButton ? "left" : "middle"));
        if (chance(10)) {
            // The second press of a double click comes as the double-click event; its
            // release ends it, and lets go of the button that Qt's test events keep down.
            QTest::mouseDClick(&grid, button, {}, at);
            QTest::mouseRelease(&grid, button, {}, at);
        } else
            QTest::mouseClick(&grid, button, {}, at);
    }

    void gridDrag()
    {
        TCCalendar &grid = randomGrid();
        const QRect around = grid.rect().adjusted(-30, -30, 30, 30);
        const bool holdOutside = chance(4);
        const int moves = between(1, 4);
        QPoint at = pointIn(grid.rect());
        begin(QStringLiteral("grid drag"), QStringLiteral("month %1 from (%2, %3), %4 moves%5")
                                               .arg(monthOf(grid)).arg(at.x()).arg(at.y()).arg(moves)
                                               .arg(holdOutside ? QStringLiteral(", held outside") : QString()));
        QTest::mousePress(&grid, Qt::LeftButton, {}, at);
        for (int i = 0; i < moves; ++i) {
            at = pointIn(around);
            QTest::mouseMove(&grid, at);
        }
        if (holdOutside) {
            // Outside the cells the selection steps towards the pointer, one cell per
            // tracking step: wait for one step, or long enough to see there is none.
            at = chance(50) ? QPoint(between(-20, -3), between(0, grid.height())) : QPoint(grid.width() + 10, grid.height() + 10);
            QTest::mouseMove(&grid, at);
            const QPoint before = grid.selectedCell();
            if (QTest::qWaitFor([&] { return grid.selectedCell() != before; }, 150))
                ++m_counts[QStringLiteral("(tracking steps seen)")];
        }
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, at);
    }

    void gridKeys()
    {
        static const std::vector<int> moves{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                            Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
        static const std::vector<int> others{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_F2,
                                             Qt::Key_Space, Qt::Key_A, Qt::Key_Escape};
        const int count = between(1, 6);
        QStringList keys;
        QWidget *target = window().focusWidget();
        if (!target)
            target = &window();
        begin(QStringLiteral("grid keys"), QStringLiteral("%1 keys to %2").arg(count).arg(target->metaObject()->className()));
        for (int i = 0; i < count; ++i) {
            const int key = chance(85) ? oneOf(moves) : oneOf(others);
            const Qt::KeyboardModifiers modifiers = chance(20) ? Qt::ControlModifier : Qt::NoModifier;
            keys << QKeySequence(key | modifiers).toString();
            // Keys go to the window's focused control, wherever the last key moved it.
            target = window().focusWidget() ? window().focusWidget() : &window();
            QTest::keyClick(target, Qt::Key(key), modifiers);
        }
        note(keys.join(QLatin1Char(' ')));
    }

    void wheel()
    {
        static const std::vector<int> deltas{120, -120, 240, -240, 60, -60, -360, 30};
        QWidget *target = chance(70) ? static_cast<QWidget *>(&randomGrid()) : static_cast<QWidget *>(&page());
        const int delta = oneOf(deltas);
        const QPoint at = pointIn(target->rect());
        begin(QStringLiteral("wheel"), QStringLiteral("%1 on %2 at (%3, %4)")
                                           .arg(delta).arg(target->metaObject()->className()).arg(at.x()).arg(at.y()));
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // The year command: valid years, text that is no number, years out of range

    // A text typed into the year box and the year it stands for; empty when it is no
    // number at all.
    struct YearAnswer
    {
        QString text;
        std::optional<qint64> year;
    };

    void year()
    {
        static const std::vector<YearAnswer> answers{
            {QStringLiteral("2009"), 2009},         {QStringLiteral(" 2024"), 2024},
            {QStringLiteral("$7D9"), 2009},         {QStringLiteral("0x7e8"), 2024},
            {QStringLiteral("X7D0"), 2000},         {QStringLiteral("+1900"), 1900},
            {QStringLiteral("1"), 1},               {QStringLiteral("9999"), 9999},
            {QStringLiteral("2100"), 2100},         {QStringLiteral("0"), 0},
            {QStringLiteral("-2009"), -2009},       {QStringLiteral("10000"), 10000},
            {QStringLiteral("65535"), 65535},       {QStringLiteral("70000"), 70000},
            {QStringLiteral("2147483647"), 2147483647},
            {QStringLiteral("20a9"), std::nullopt}, {QStringLiteral(""), std::nullopt},
            {QStringLiteral("2009 "), std::nullopt}, {QStringLiteral("anno"), std::nullopt},
            {QStringLiteral("2147483648"), std::nullopt}, {QStringLiteral("$"), std::nullopt},
        };
        const bool cancelled = chance(10);
        YearAnswer answer;
        if (chance(30)) {
            const int year = between(1583, 2400);
            answer = {QString::number(year), year};
        } else {
            answer = oneOf(answers);
        }
        begin(QStringLiteral("year"), cancelled ? QStringLiteral("cancelled") : QStringLiteral("'%1'").arg(answer.text));
        const GridDates before = gridDates(page());
        const QString captionBefore = page().Label1().caption();
        if (!cancelled)
            dialogs().years.push_back(answer.text);
        m_expectedAsked = QStringList{QStringLiteral("year")};
        if (!runMenuItem("Anno1"))
            return;
        QVERIFY(dialogs().years.empty());
        if (cancelled) {
            QCOMPARE(page().Label1().caption(), captionBefore);
            QCOMPARE(gridDates(page()), before);
            return;
        }
        QCOMPARE(page().Label1().caption(), answer.text);
        checkYearOnGrids(answer, before);
    }

    void checkYearOnGrids(const YearAnswer &answer, const GridDates &before)
    {
        const GridDates after = gridDates(page());
        if (!answer.year) {
            expectError(QStringLiteral("'%1' is not a valid integer value").arg(answer.text));
            QCOMPARE(after, before);
            return;
        }
        const qint64 year = *answer.year;
        if (year <= 0) {
            // Every grid ignores the year; month and day are still set.
            for (int month = 1; month <= 12; ++month)
                QCOMPARE(after.at(month - 1), QDate(before.at(month - 1).year(), month, 1));
            return;
        }
        const QString dateError = QStringLiteral("Invalid argument to date encode");
        if (year > 9999) {
            expectError(dateError);
            QCOMPARE(after, before);
            return;
        }
        // February's grid on the 29th takes a year that has none like every other grid.
        const QDate february = before.at(1);
        if (february.day() == 29 && february.year() != year && !QDate::isLeapYear(int(year)))
            ++m_counts[QStringLiteral("(years taken from 29 February)")];
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(after.at(month - 1), QDate(int(year), month, 1));
        model().modified = true;
    }

    static GridDates gridDates(const Page &page)
    {
        GridDates dates;
        for (int month = 1; month <= 12; ++month)
            dates.at(month - 1) = page.grid(month).CalendarDate();
        return dates;
    }

    int monthOf(const TCCalendar &grid) const
    {
        for (int month = 1; month <= 12; ++month)
            if (&page().grid(month) == &grid)
                return month;
        return 0;
    }

    // Fonts and colours, confirmed or cancelled

    void font()
    {
        static const std::vector<TFont> fonts{
            TFont::windowFont(),
            {QStringLiteral("MS Sans Serif"), -13, TFont::DefaultCharset, clWindowText, TFont::Bold},
            {QStringLiteral("MS Serif"), -16, TFont::DefaultCharset, TColor(std::int32_t(0x0000FF)), TFont::Italic},
            {QStringLiteral("MS Serif"), 12, TFont::AnsiCharset, clBlack, 0},
            {QStringLiteral("Liberation Sans"), -20, TFont::DefaultCharset, clHighlight, TFont::Underline},
            {QStringLiteral("Liberation Serif"), -9, TFont::DefaultCharset, clWhite, TFont::StrikeOut},
            {QStringLiteral("MS Sans Serif"), -28, TFont::DefaultCharset, TColor(std::int32_t(0x00FF00)),
             TFont::Bold | TFont::Italic},
        };
        const bool title = chance(50);
        const bool cancelled = chance(15);
        const int which = below(int(fonts.size()));
        begin(QStringLiteral("font"), QStringLiteral("%1, %2").arg(title ? "title" : "months",
                                                                  cancelled ? QStringLiteral("cancelled")
                                                                            : QString::number(which)));
        if (!cancelled)
            dialogs().fonts.push_back(fonts.at(which));
        m_expectedAsked = QStringList{QStringLiteral("font")};
        if (!runMenuItem(title ? "FontTitolo1" : "FontTesto1"))
            return;
        QVERIFY(dialogs().fonts.empty());
        if (!cancelled)
            model().modified = true;
    }

    void colour()
    {
        static const std::vector<const char *> commands{"ColoreTitolo1", "ColoreTesto1", "Mesicoloresfondogriglia1",
                                                        "ColoreSfondo1"};
        static const std::vector<TColor> desktopColours{clWindow, clBtnFace, clHighlight, clBlack, clWhite, clSilver};
        const char *name = oneOf(commands);
        const bool cancelled = chance(15);
        const TColor chosen = chance(50) ? oneOf(desktopColours) : TColor(std::int32_t(between(0, 0xFFFFFF)));
        begin(QStringLiteral("colour"), QStringLiteral("%1, %2").arg(QLatin1String(name),
                                                                    cancelled ? QStringLiteral("cancelled")
                                                                              : QString::number(chosen.value(), 16)));
        if (!cancelled)
            dialogs().colours.push_back(chosen);
        m_expectedAsked = QStringList{QStringLiteral("colour")};
        if (!runMenuItem(name))
            return;
        QVERIFY(dialogs().colours.empty());
        if (!cancelled)
            model().modified = true;
    }

    // Pictures: insertion of good and bad files, the popup menu's commands

    void insertPicture()
    {
        const bool cancelled = chance(8);
        const SoakPicture &picture = oneOf(m_pictures);
        begin(QStringLiteral("insert picture"),
              cancelled ? QStringLiteral("cancelled") : QFileInfo(picture.path).fileName());
        const QImage before = page().Image1().picture();
        if (!cancelled)
            dialogs().picturesToInsert.push_back(ExtensionRule::choiceFor(picture.path));
        m_expectedAsked = QStringList{QStringLiteral("insert")};
        if (!cancelled && !picture.size)
            m_expectedAsked << QStringLiteral("load failure");
        if (!runMenuItem("InserisciImmagine1"))
            return;
        QVERIFY(dialogs().picturesToInsert.empty());
        if (cancelled || !picture.size) {
            QVERIFY2(page().Image1().picture().constBits() == before.constBits(), "the picture was replaced");
            return;
        }
        QCOMPARE(page().Image1().picture().size(), *picture.size);
        model().modified = true;
        model().pictureMenuEnabled = true;
    }

    void pictureCommand()
    {
        static const std::vector<const char *> items{"ImmagineOriginale1", "AdattaImmagine1", "CancellaImmagine1"};
        const char *name = oneOf(items);
        const int way = below(3);
        begin(QStringLiteral("picture popup"),
              QStringLiteral("%1 by %2").arg(QLatin1String(name), way == 0 ? "its action" : way == 1 ? "mouse" : "key"));
        bool chosen = true;
        if (way == 0)
            command(name).trigger();
        else
            runFromPopup(command(name), way == 1, chosen);
        if (!chosen || QTest::currentTestFailed())
            return;
        if (!model().pictureMenuEnabled)
            return;
        model().modified = true;
        if (name == items[0])
            model().stretch = false;
        else if (name == items[1])
            model().stretch = true;
        else
            model().pictureMenuEnabled = false;
    }

    // Right-clicks a random element; chosen tells whether the popup opened and the item
    // was chosen in it.
    void runFromPopup(QAction &item, bool byMouse, bool &chosen)
    {
        chosen = false;
        makeActive(window());
        if (QTest::currentTestFailed())
            return;
        PictureBox &picture = page().Image1();
        QWidget *target = &picture;
        if (chance(40)) {
            static const std::vector<int> elsewhere{0, 1, 2};
            switch (oneOf(elsewhere)) {
            case 0: target = &randomGrid(); break;
            case 1: target = &page().monthName(between(1, 12)); break;
            default: target = &page().Label1(); break;
            }
        }
        const QPoint at = pointIn(target->rect());
        note(QStringLiteral("on %1 at (%2, %3)").arg(target->metaObject()->className()).arg(at.x()).arg(at.y()));
        // The window turns the right button's press into the context menu request that
        // Qt's own events for tests do not make.
        QTest::mousePress(target, Qt::RightButton, {}, at);
        if (!QApplication::activePopupWidget()) {
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &request);
        }
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        QMenu &popup = window().popupMenu();
        const bool opens = portraitShown() || target == &picture;
        if (!opens) {
            QVERIFY2(!QApplication::activePopupWidget(), "a right-click off the picture opened a popup");
            return;
        }
        QVERIFY2(QApplication::activePopupWidget() == &popup, "the picture popup did not open");
        ++m_counts[QStringLiteral("(picture popups opened)")];
        if (chance(10)) {
            note(QStringLiteral("closed with Esc"));
            QTest::keyClick(&popup, Qt::Key_Escape);
            return;
        }
        if (byMouse)
            clickAfterMoves(popup, popup.actionGeometry(&item).center());
        else
            QTest::keyClick(&popup, accelerator(item.text()));
        // A disabled item does nothing; the popup may stay open on it.
        if (QApplication::activePopupWidget() == &popup)
            QTest::keyClick(&popup, Qt::Key_Escape);
        chosen = true;
    }

    // Saves of the page picture, into a few names used over and over

    void save()
    {
        static const std::vector<QString> names{QStringLiteral("page.bmp"), QStringLiteral("page.jpg"),
                                                QStringLiteral("PAGE.BMP"), QStringLiteral("page"),
                                                QStringLiteral("page.jpeg")};
        const int kind = below(10);
        const bool cancelled = kind == 0;
        const bool failing = kind == 1;
        const QString target = failing ? m_dir.filePath(QStringLiteral("no folder/page.jpg")) : m_dir.filePath(oneOf(names));
        begin(QStringLiteral("save"), cancelled ? QStringLiteral("cancelled") : QFileInfo(target).fileName());
        m_expectedAsked = QStringList{QStringLiteral("save as")};
        if (!cancelled) {
            QFile::remove(target);
            dialogs().pageFileNames.push_back(ExtensionRule::choiceFor(target));
        }
        if (failing) {
            expectError(QStringLiteral("Cannot create file %1").arg(target));
        }
        if (!runMenuItem("Salva1"))
            return;
        QVERIFY(dialogs().pageFileNames.empty());
        if (cancelled || failing)
            return;
        QVERIFY2(QFileInfo(target).size() > 0, "the saved page is missing or empty");
        QCOMPARE(page().Image2().picture().size(), window().view().viewport()->size());
        model().modified = false;
    }

    // Layouts, Info, printing (always cancelled) and the exit command

    void layoutSwitch()
    {
        begin(QStringLiteral("layout switch"), QString());
        if (!runMenuItem(portraitShown() ? "PaginaVerticale1" : "PaginaOrizzontale1"))
            return;
        m_portraitShown = !m_portraitShown;
    }

    // The landscape page's close request brings the portrait page back; the portrait
    // page's own would end the program, so it is not made.
    void closeLandscape()
    {
        if (portraitShown()) {
            layoutSwitch();
            return;
        }
        begin(QStringLiteral("close"), QString());
        QVERIFY(m_windows.form4->close());
        m_portraitShown = true;
    }

    void info()
    {
        begin(QStringLiteral("info"), QString());
        const int before = m_windows.infoShown;
        if (!runMenuItem("Info1"))
            return;
        QCOMPARE(m_windows.infoShown, before + 1);
    }

    void print()
    {
        const bool setup = chance(50);
        begin(QStringLiteral("print"), setup ? QStringLiteral("printer set-up, cancelled") : QStringLiteral("cancelled"));
        // Without a spooler's default printer the command stops before its dialog.
        m_allowedErrors << QStringLiteral("There is no default printer currently selected");
        runMenuItem(setup ? "Impostastampante1" : "Stampa1");
    }

    // The exit command only asks its window to end the program; here nothing ends it,
    // so it runs like any other command and its request is counted. It asks for the page
    // in view, then for the other page with its window shown; a cancelled save dialog
    // stops it.
    void exitCommand()
    {
        const bool saveWanted = chance(50);
        const bool saveCancelled = chance(30);
        const bool otherSaveWanted = chance(50);
        const bool otherSaveCancelled = chance(30);
        begin(QStringLiteral("exit"), QStringLiteral("answer %1%2, other page %3%4")
                                          .arg(saveWanted ? "yes" : "no", saveWanted && saveCancelled ? ", save cancelled" : "",
                                               otherSaveWanted ? "yes" : "no",
                                               otherSaveWanted && otherSaveCancelled ? ", save cancelled" : ""));
        QSignalSpy &exits = portraitShown() ? *m_exits : *m_exits4;
        const qsizetype exitsBefore = exits.size();
        bool ends = true;
        if (model().modified) {
            scriptSavePrompt(dialogs(), m_expectedAsked, saveWanted, saveCancelled, QStringLiteral("exit.jpg"));
            ends = !(saveWanted && saveCancelled);
        }
        const bool otherAsked = ends && otherModel().modified;
        if (otherAsked) {
            scriptSavePrompt(otherDialogs(), m_expectedOtherAsked, otherSaveWanted, otherSaveCancelled,
                             QStringLiteral("exit-other.jpg"));
            ends = !(otherSaveWanted && otherSaveCancelled);
        }
        if (!runMenuItem("Esci1"))
            return;
        for (ScriptedPageDialogs *each : {&dialogs(), &otherDialogs()}) {
            QVERIFY(each->saveAnswers.empty());
            QVERIFY(each->pageFileNames.empty());
        }
        QCOMPARE(exits.size(), exitsBefore + (ends ? 1 : 0));
        if (ends)
            QCOMPARE(exits.last().first().toInt(), 1);
        if (model().modified && saveWanted && !saveCancelled)
            model().modified = false;
        if (otherAsked && otherSaveWanted && !otherSaveCancelled)
            otherModel().modified = false;
        if (otherAsked)
            m_portraitShown = !m_portraitShown;
    }

    // Scripts the answer to one page's save prompt and what its dialogs are then asked.
    void scriptSavePrompt(ScriptedPageDialogs &asked, QStringList &expected, bool saveWanted, bool saveCancelled,
                          const QString &name)
    {
        asked.saveAnswers.push_back(saveWanted);
        expected << QStringLiteral("save changes");
        if (!saveWanted)
            return;
        expected << QStringLiteral("save as");
        if (!saveCancelled)
            asked.pageFileNames.push_back(ExtensionRule::choiceFor(m_dir.filePath(name)));
    }

    // Checks after every step

    void checkStillAnswers()
    {
        auto answered = std::make_shared<bool>(false);
        QTimer::singleShot(0, qApp, [answered] { *answered = true; });
        QVERIFY2(QTest::qWaitFor([&] { return *answered; }, answerTimeoutMs), "the program stopped answering");
    }

    void checkState()
    {
        QVERIFY2(m_form1 && m_form4, "a page window was deleted");
        QCOMPARE(m_windows.form1->isVisible(), m_portraitShown);
        QCOMPARE(m_windows.form4->isVisible(), !m_portraitShown);
        QVERIFY2(!QApplication::activePopupWidget(), "a menu stayed open");
        QVERIFY2(!QApplication::activeModalWidget(), "a modal window stayed open");
        QCOMPARE(m_acting->asked, m_expectedAsked);
        m_counts[QStringLiteral("(load failures shown)")] += int(m_acting->asked.count(QStringLiteral("load failure")));
        m_counts[QStringLiteral("(errors shown)")] += int(m_windows.errors.shown.size());
        QCOMPARE((m_acting == &m_windows.dialogs1() ? m_windows.dialogs4() : m_windows.dialogs1()).asked, m_expectedOtherAsked);
        for (const QString &shown : std::as_const(m_windows.errors.shown))
            QVERIFY2(m_allowedErrors.contains(shown), qPrintable(QStringLiteral("unexpected error: ") + shown));
        if (m_requiredError)
            QCOMPARE(m_windows.errors.shown.size(), 1);
        m_requiredError = false;
        checkPage(*m_windows.form1, m_model1);
        checkPage(*m_windows.form4, m_model4);
    }

    // Each grid shows its own month with the day it holds selected, and the page's
    // flags are those its commands left.
    static void checkPage(const PageWindow &window, const PageModel &model)
    {
        const Page &page = window.page();
        QCOMPARE(page.state().modified(), model.modified);
        QCOMPARE(page.state().pictureMenuEnabled(), model.pictureMenuEnabled);
        QCOMPARE(page.Image1().stretch(), model.stretch);
        for (int month = 1; month <= 12; ++month) {
            const TCCalendar &grid = page.grid(month);
            QCOMPARE(grid.CalendarDate().month(), month);
            const QPoint selected = grid.selectedCell();
            QCOMPARE(grid.GetCellText(selected.x(), selected.y()), QString::number(grid.CalendarDate().day()));
        }
    }

    PageWindows &m_windows;
    ServerInput m_input;
    QPointer<PageWindow> m_form1;
    QPointer<PageWindow> m_form4;
    std::mt19937 m_random;
    QDir m_dir;
    std::vector<SoakPicture> m_pictures;
    std::optional<QSignalSpy> m_exits;
    std::optional<QSignalSpy> m_exits4;
    bool m_portraitShown = true;
    PageModel m_model1;
    PageModel m_model4;
    QStringList m_allowedErrors;
    bool m_requiredError = false;
    QStringList m_expectedAsked;
    QStringList m_expectedOtherAsked;
    ScriptedPageDialogs *m_acting = nullptr;
    QString m_action;
    std::deque<QString> m_recent;
    std::map<QString, int> m_counts;
};

} // namespace

// Ten thousand random user actions on both page windows on the real X server: the
// program answers after each of them, the pages stay in the state the actions left, and
// memory does not keep growing.
class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // As in the program, the exit command and the portrait page's close only ask for
        // the end; nothing here may end the run behind the test's back.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void randomUserActions()
    {
        const std::uint32_t seed = soakSeed();
        qInfo("soak seed %u, %d actions (set ALMAVERA_SOAK_SEED to replay another seed)", seed, actionCount);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PageWindows windows;
        QVERIFY(QTest::qWaitForWindowExposed(windows.form1.get()));
        Soak soak(windows, seed, QDir(dir.path()));
        if (QTest::currentTestFailed())
            return;

        const qint64 residentBeforeActions = residentBytes();
        QElapsedTimer clock;
        clock.start();
        qint64 residentAtStart = 0;
        for (int step = 1; step <= actionCount; ++step) {
            soak.step();
            if (QTest::currentTestFailed()) {
                qCritical("soak failed at step %d of %d, seed %u: %s", step, actionCount, seed,
                          qPrintable(soak.lastAction()));
                for (const QString &recent : soak.recentActions())
                    qCritical("  recent: %s", qPrintable(recent));
                return;
            }
            if (step == warmUpActions)
                residentAtStart = residentBytes();
        }
        const qint64 residentAtEnd = residentBytes();
        qInfo("soak done: %d actions in %.1f s", actionCount, clock.elapsed() / 1000.0);
        for (const auto &[kind, count] : soak.actionCounts())
            qInfo("  %5d %s", count, qPrintable(kind));
        qInfo("resident memory before the first action %s, after %d actions %s, at the end %s, growth %s (bound %s)",
              qPrintable(mebibytes(residentBeforeActions)), warmUpActions, qPrintable(mebibytes(residentAtStart)), qPrintable(mebibytes(residentAtEnd)),
              qPrintable(mebibytes(residentAtEnd - residentAtStart)), qPrintable(mebibytes(residentGrowthBound)));
        QVERIFY(residentAtStart > 0 && residentAtEnd > 0);
#ifdef ALMAVERA_ADDRESS_SANITIZER
        // AddressSanitizer keeps freed memory in quarantine, resident; LeakSanitizer
        // judges leaks in this build instead.
        qInfo("AddressSanitizer build: the growth bound is not applied");
#else
        QVERIFY2(residentAtEnd - residentAtStart <= residentGrowthBound,
                 qPrintable(QStringLiteral("resident memory grew by %1").arg(mebibytes(residentAtEnd - residentAtStart))));
#endif
    }
};

ALMAVERA_TEST_MAIN(TestSoak)
#include "tst_soak.moc"

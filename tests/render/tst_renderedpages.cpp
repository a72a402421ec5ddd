/*
 * Runs the renderer as a separate process and checks the calendar pages it writes. The settings of
 * a page live in one PageSettings value, which is turned into command-line options for the
 * renderer and into queued dialog answers and menu commands for the program's window, so both
 * sides start from the same input. The resulting files are compared byte for byte, or pixel by
 * pixel where sizes or formats differ. Tests of holidays, week start and selection compare
 * renderer pages with each other instead, using cell positions measured on a live window. Every
 * picture and page goes into one temporary directory shared by the tests, where rows reuse file
 * names.
 */
#include "FileContents.h"
#include "PageWindows.h"
#include "RendererProcess.h"
#include "TestMain.h"

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"
#include "page/Page.h"
#include "page/monthgrid/Ccalendr.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVector3D>
#include <functional>

namespace {

// The settings of one page, given to the renderer as options and to the program's
// window through its menu commands with scripted dialog answers.
struct PageSettings
{
    bool landscape = false;
    // Unset means that no year is given at all: no option for the renderer and no year command in
    // the window. It is kept as text, not a number, so that odd spellings reach both sides
    // unchanged.
    std::optional<QString> year;
    // Empty means no picture is inserted; otherwise a file path.
    QString picture;
    bool stretch = false;
    std::optional<TFont> titleFont;
    std::optional<TColor> titleColour;
    std::optional<TFont> monthFont;
    std::optional<TColor> namesColour;
    std::optional<TColor> gridColour;
    std::optional<TColor> background;
};

// Lets a data row build its settings in one expression: the callback changes a default-constructed
// value, so whatever it leaves alone stays unset.
PageSettings settingsWith(const std::function<void(PageSettings &)> &set)
{
    PageSettings settings;
    set(settings);
    return settings;
}

// The colour is resolved before it is named, because a TColor may stand for a system colour such
// as clWindowText instead of holding a fixed value.
QString colourText(TColor colour)
{
    return colour.resolve().name();
}

// Joins the name, the height, the style words and the colour with commas. The month font of the
// tests, height 9 and italic in clWindowText, becomes "MS Sans Serif,9,italic". The character set
// is not passed on.
QString fontText(const TFont &font)
{
    QStringList parts{font.name, QString::number(font.height)};
    const std::pair<int, const char *> styles[] = {
        {TFont::Bold, "bold"}, {TFont::Italic, "italic"}, {TFont::Underline, "underline"}, {TFont::StrikeOut, "strikeout"}};
    // Style is a set of bits, so one font can add several words; they come out in the order of
    // this table.
    for (const auto &[style, word] : styles)
        if (font.style & style)
            parts << QLatin1String(word);
    // The default text colour is left out, so a font without a colour of its own yields no colour
    // part.
    if (font.colour != clWindowText)
        parts << colourText(font.colour);
    return parts.join(QLatin1Char(','));
}

// Leaves out whatever is unset, so that the renderer's own defaults are tested too. The output
// option is not included: callers append it, and may run the same settings with several output
// files.
QStringList rendererArguments(const PageSettings &settings)
{
    QStringList arguments;
    if (settings.landscape)
        arguments << QStringLiteral("--layout") << QStringLiteral("landscape");
    if (settings.year)
        arguments << QStringLiteral("--year") << *settings.year;
    if (!settings.picture.isEmpty())
        arguments << QStringLiteral("--picture") << settings.picture;
    if (settings.stretch)
        arguments << QStringLiteral("--stretch");
    const auto addFont = [&arguments](const char *option, const std::optional<TFont> &font) {
        // An unset font adds neither the option nor its value; a lone option would take the next
        // argument as its value.
        if (font)
            arguments << QLatin1String(option) << fontText(*font);
    };
    const auto addColour = [&arguments](const char *option, const std::optional<TColor> &colour) {
        if (colour)
            arguments << QLatin1String(option) << colourText(*colour);
    };
    addFont("--title-font", settings.titleFont);
    addColour("--title-colour", settings.titleColour);
    addFont("--month-font", settings.monthFont);
    addColour("--names-colour", settings.namesColour);
    addColour("--grid-colour", settings.gridColour);
    addColour("--background", settings.background);
    return arguments;
}

using ExtensionRule::choiceFor;

// The program's own saved page picture: the main window as it starts, switched to the
// landscape page when asked, each setting given through its menu command, then saved.
void saveFromProgram(const PageSettings &settings, const QString &fileName)
{
    // A failed check here returns from this function alone, not from the test that called it. A
    // caller that must stop has to ask QTest::currentTestFailed() afterwards.
    PageWindows windows;
    QVERIFY(QTest::qWaitForWindowExposed(windows.form1.get()));
    // The main window is waited for first and the page's window, which may be another one, after
    // it has been shown. The dialogs fetched next belong to the same layout.
    PageWindow *window = &windows.show(settings.landscape);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ScriptedPageDialogs *dialogs = &windows.dialogs(settings.landscape);
    // Without a year the renderer makes the current year's page: the program's first
    // page, title included, with no command at all.
    if (settings.year) {
        // The answer is queued before the command runs, because the command opens its dialog at
        // once and the scripted dialog needs the answer by then. The same order holds for all the
        // commands below.
        dialogs->years.push_back(*settings.year);
        window->Anno1Click();
    }
    if (!settings.picture.isEmpty()) {
        dialogs->picturesToInsert.push_back(choiceFor(settings.picture));
        window->InserisciImmagine1Click();
    }
    if (settings.stretch)
        window->AdattaImmagine1Click();
    // The command is a pointer to a member function, so one helper serves each font command; an
    // unset font leaves both the queue and the window untouched.
    const auto askFont = [dialogs](const std::optional<TFont> &font, void (PageWindow::*command)(), PageWindow *target) {
        if (!font)
            return;
        dialogs->fonts.push_back(*font);
        (target->*command)();
    };
    const auto askColour = [dialogs](const std::optional<TColor> &colour, void (PageWindow::*command)(), PageWindow *target) {
        if (!colour)
            return;
        dialogs->colours.push_back(*colour);
        (target->*command)();
    };
    // The commands run in the order in which rendererArguments lists the options. Order can matter
    // here: one of the landscape rows sets a month font alone and expects the title to follow it.
    askFont(settings.titleFont, &PageWindow::FontTitolo1Click, window);
    askColour(settings.titleColour, &PageWindow::ColoreTitolo1Click, window);
    askFont(settings.monthFont, &PageWindow::FontTesto1Click, window);
    askColour(settings.namesColour, &PageWindow::ColoreTesto1Click, window);
    askColour(settings.gridColour, &PageWindow::Mesicoloresfondogriglia1Click, window);
    askColour(settings.background, &PageWindow::ColoreSfondo1Click, window);
    dialogs->pageFileNames.push_back(choiceFor(fileName));
    window->Salva1Click();
    // Error messages are collected by the test windows, so they are checked after the save; the
    // joined texts become the failure message. A picture that fails to load is recorded among the
    // dialogs asked, hence the second check.
    QVERIFY2(windows.errors.shown.isEmpty(), qPrintable(windows.errors.shown.join(QLatin1Char('\n'))));
    QVERIFY(!dialogs->asked.contains(QStringLiteral("load failure")));
}

// The renderer's page against the program's saved one: the same file for the portrait
// page; for the landscape page, whose client area follows the desktop's frame in the
// program and the renderer's own definition in the renderer, the same pixels wherever
// both have them.
void compareWithProgram(const QString &rendered, const QString &saved, bool landscape)
{
    if (!landscape) {
        // Two empty results would compare equal, so the program's file must have contents before
        // the comparison means anything.
        QVERIFY(!fileContents(saved).isEmpty());
        QVERIFY(fileContents(rendered) == fileContents(saved));
        return;
    }
    // Both pictures are brought to one pixel format first, since the comparison is about colours
    // and not about how each file stores them.
    const QImage renderedPicture = QImage(rendered).convertToFormat(QImage::Format_RGB32);
    const QImage programPicture = QImage(saved).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(renderedPicture.size(), QSize(744, 468));
    // Both rectangles start at (0, 0), so the common part is the smaller width by the smaller
    // height: 744 by 468 against 737 by 457 gives 737 by 457.
    const QRect common = renderedPicture.rect().intersected(programPicture.rect());
    // The lower bound keeps a missing or very small program picture from passing, as an empty
    // common area would otherwise have nothing to differ in.
    QVERIFY(common.width() >= 737 && common.height() >= 457);
    QCOMPARE(renderedPicture.copy(common), programPicture.copy(common));
}

// Where the grids' cells lie in a page picture of the layout, taken from the program's
// own window.
class GridCells
{
public:
    // Measures a window that lives for this constructor only; the positions are copied out as
    // plain values, so the object stays usable after the window has gone.
    explicit GridCells(bool landscape)
    {
        PageWindows windows;
        const Page &page = windows.show(landscape).page();
        for (int month = 1; month <= 12; ++month) {
            const TCCalendar &grid = page.grid(month);
            // The cells begin inside the grid's edge, so the edge width is added before the point
            // is mapped to page coordinates.
            m_clients[month - 1] = grid.mapTo(&page, QPoint(TCCalendar::EdgeWidth, TCCalendar::EdgeWidth));
        }
        // The cell size is read from January's grid and used for all twelve months, which relies
        // on the grids having equal cells.
        m_cellSize = QSize(page.grid(1).columnWidth(), page.grid(1).rowHeight());
    }

    // Month runs from 1 to 12 and column from 0 to 6. Row 0 holds the weekday names and rows 1 to
    // 6 the weeks. The rectangle covers the cell without its grid lines, which count only towards
    // the distance between cells.
    QRect cell(int month, int column, int row) const
    {
        const QPoint pitch(m_cellSize.width() + TCCalendar::GridLineWidth, m_cellSize.height() + TCCalendar::GridLineWidth);
        return {m_clients[month - 1] + QPoint(column * pitch.x(), row * pitch.y()), m_cellSize};
    }

    // The cell of a day, worked out from its weekday alone: the 1st lies in the first
    // week row, in the column of its weekday counted from the week's first day
    // (1 Monday … 7 Sunday, as QDate counts them).
    QRect cellOfDay(const QDate &date, int weekStart) const
    {
        // Adding 7 before the remainder keeps the value from going negative. February 2026 starts
        // on a Sunday (7): with weeks from Monday this is (7 - 1 + 7) % 7 = 6, the last column;
        // with weeks from Sunday it is 0.
        const int firstColumn = (QDate(date.year(), date.month(), 1).dayOfWeek() - weekStart + 7) % 7;
        // Counts cells from the start of the first week row. April 2026 starts on a Wednesday, so
        // with weeks from Monday the 6th has position 2 + 6 - 1 = 7, which is column 0 of row 2.
        // The largest position is 6 + 30 = 36, in row 6.
        const int position = firstColumn + date.day() - 1;
        return cell(date.month(), position % 7, 1 + position / 7);
    }

private:
    // Top left corner of each month's first cell in page coordinates, indexed by month - 1.
    std::array<QPoint, 12> m_clients;
    QSize m_cellSize;
};

// A failed run does not stop the test here: it prints the renderer's error output and the load
// gives a null image. Callers therefore check for null or for the size before they read pixels.
QImage renderedPage(const QString &fileName, const QStringList &arguments)
{
    const RendererProcess run = RendererProcess::run(QStringList(arguments) << QStringLiteral("--out") << fileName);
    if (run.exitCode != 0 || !run.standardError.isEmpty())
        qWarning("%s", run.standardError.constData());
    return QImage(fileName, "PNG").convertToFormat(QImage::Format_RGB32);
}

// How far a colour lies from the blends of a background with a text colour, as the
// edges of antialiased text in that colour are.
float distanceFromBlends(QColor colour, QColor background, QColor text)
{
    // Colours are treated as points in red, green and blue space, where the blends of two colours
    // form the straight line between them.
    const auto vector = [](QColor c) { return QVector3D(c.red(), c.green(), c.blue()); };
    const QVector3D from = vector(background);
    const QVector3D towards = vector(text) - from;
    // Projects the colour onto that line and clamps the share to its two ends. On white with red
    // text, (255, 128, 128) gives a share of about 0.5 and a distance of 0, while pure blue also
    // gives 0.5 but lies about 312 away. Background and text must differ, or the length divided by
    // is zero.
    const float share = std::clamp(QVector3D::dotProduct(vector(colour) - from, towards) / towards.lengthSquared(), 0.0f, 1.0f);
    return (vector(colour) - (from + share * towards)).length();
}

} // namespace

// Lets QTest carry the settings through its data table as a QVariant, which addColumn and QFETCH
// need. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PageSettings)

class TestRenderedPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once before the test functions, so the two pictures exist by the time any
    // data row names them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Smaller than the frame, so the frame's colour and caption show round it.
        QImage small(300, 180, QImage::Format_RGB32);
        QImage large(500, 330, QImage::Format_RGB32);
        for (QImage *photo : {&small, &large}) {
            // The painter is destroyed at the end of each round, so painting has ended before the
            // pictures are written below.
            QPainter painter(photo);
            QLinearGradient gradient(0, 0, photo->width(), photo->height());
            gradient.setColorAt(0, QColor(20, 90, 160));
            gradient.setColorAt(1, QColor(240, 200, 40));
            // A new QImage of this kind has undefined pixels. The gradient covers the whole
            // picture, so the files have the same contents in every run.
            painter.fillRect(photo->rect(), gradient);
            painter.setPen(Qt::white);
            painter.drawEllipse(photo->rect().adjusted(30, 20, -30, -20));
        }
        m_bmpPicture = m_dir.filePath(QStringLiteral("small.bmp"));
        m_jpegPicture = m_dir.filePath(QStringLiteral("large.jpg"));
        PictureFile::writePagePicture(small, choiceFor(m_bmpPicture));
        PictureFile::writePagePicture(large, choiceFor(m_jpegPicture));
    }

    void samePictureAsTheProgram_data()
    {
        QTest::addColumn<PageSettings>("settings");
        // The two fonts differ on purpose in the sign of the height, in the styles and in having a
        // colour of their own, so each branch of fontText but the strikeout is used.
        const TFont titleFont{QStringLiteral("MS Serif"), -24, TFont::DefaultCharset, TColor(std::int32_t(0x000080)),
                              TFont::Bold | TFont::Underline};
        const TFont monthFont{QStringLiteral("MS Sans Serif"), 9, TFont::DefaultCharset, clWindowText, TFont::Italic};

        // TColor holds its parts in blue, green, red order: 0xC0FFFF is red 255, green 255 and
        // blue 192.
        const TColor paleYellow(std::int32_t(0xC0FFFF));
        const TColor paleRed(std::int32_t(0xE0E0FF));
        const TColor paleGreen(std::int32_t(0xF0FFF0));
        const TColor paleBlue(std::int32_t(0xFFF0E0));
        // Gives both fonts and all four colours at once, but neither year nor picture, so rows can
        // combine it with either.
        const auto styled = [&](PageSettings &s) {
            s.titleFont = titleFont;
            s.titleColour = paleYellow;
            s.monthFont = monthFont;
            s.namesColour = paleRed;
            s.gridColour = paleGreen;
            s.background = paleBlue;
        };

        QTest::newRow("portrait, no year: the program's first page, the current year's") << PageSettings{};
        QTest::newRow("landscape, no year: the program's first page, the current year's") << settingsWith([](PageSettings &s) { s.landscape = true; });
        QTest::newRow("portrait, year and styles, no picture") << settingsWith([&](PageSettings &s) {
            s.year = QStringLiteral("2009");
            styled(s);
        });
        QTest::newRow("portrait, BMP picture at its own size") << settingsWith([&](PageSettings &s) {
            // A leading space and Pascal's dollar notation for hexadecimal: 0x7DA is 7 * 256 + 13
            // * 16 + 10 = 2010. Both sides get the raw text, so they must read it alike.
            s.year = QStringLiteral(" $7DA");
            s.picture = m_bmpPicture;
            s.background = paleBlue;
        });
        QTest::newRow("portrait, JPEG picture stretched") << settingsWith([&](PageSettings &s) {
            s.year = QStringLiteral("2011");
            s.picture = m_jpegPicture;
            s.stretch = true;
            s.monthFont = monthFont;
        });
        QTest::newRow("landscape, month font only: the title follows it") << settingsWith([&](PageSettings &s) {
            s.landscape = true;
            s.year = QStringLiteral("2012");
            s.monthFont = monthFont;
        });
        QTest::newRow("landscape, BMP picture and styles") << settingsWith([&](PageSettings &s) {
            s.landscape = true;
            s.year = QStringLiteral("2024");
            s.picture = m_bmpPicture;
            styled(s);
        });
        QTest::newRow("landscape, JPEG picture stretched over the bevel") << settingsWith([&](PageSettings &s) {
            s.landscape = true;
            s.year = QStringLiteral("1999");
            s.picture = m_jpegPicture;
            s.stretch = true;
        });
    }

    void samePictureAsTheProgram()
    {
        QFETCH(PageSettings, settings);
        const QString saved = m_dir.filePath(QStringLiteral("saved.bmp"));
        const QString rendered = m_dir.filePath(QStringLiteral("rendered.bmp"));
        const QString renderedPng = m_dir.filePath(QStringLiteral("rendered.png"));
        saveFromProgram(settings, saved);
        // The helper's failed check returned only from the helper. Without this stop, the
        // comparison would go on with a missing file or with the one an earlier row saved under
        // the same name.
        if (QTest::currentTestFailed())
            return;

        for (const QString &out : {rendered, renderedPng}) {
            const RendererProcess run = RendererProcess::run(rendererArguments(settings) << QStringLiteral("--out") << out);
            QVERIFY2(run.exitCode == 0, run.standardError.constData());
            // A run must also be silent: a warning on standard error fails the test even when the
            // exit code is 0.
            QCOMPARE(run.standardError, QByteArray());
        }
        compareWithProgram(rendered, saved, settings.landscape);
        const QImage renderedBmp(rendered);
        // The PNG is checked against the renderer's own BMP, which has just been compared with the
        // program's page, so its pixels are tied to the program as well.
        QCOMPARE(QImage(renderedPng, "PNG").convertToFormat(QImage::Format_RGB32), renderedBmp.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(renderedBmp.width(), settings.landscape ? 744 : 492);
    }

    // A PNG page, deflated in bands side by side, is one valid zlib stream in several
    // IDAT chunks that pngcheck accepts, holding the BMP page's pixels and resolution.
    void pngPagesAreValid_data()
    {
        QTest::addColumn<int>("dotsPerInch");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("300 dpi") << 300;
    }

    void pngPagesAreValid()
    {
        QFETCH(int, dotsPerInch);
        if (QStandardPaths::findExecutable(QStringLiteral("pngcheck")).isEmpty())
            QSKIP("pngcheck is not installed");
        // At a higher resolution the page has many more pixels to deflate, so the two rows test
        // the banding on a small and on a large stream.
        const QStringList page{QStringLiteral("--year=2027"), QStringLiteral("--picture=") + m_jpegPicture,
                               QStringLiteral("--stretch"), QStringLiteral("--dpi=%1").arg(dotsPerInch)};
        const QString png = m_dir.filePath(QStringLiteral("checked.png"));
        const QString bmp = m_dir.filePath(QStringLiteral("checked.bmp"));
        for (const QString &out : {png, bmp})
            QCOMPARE(RendererProcess::run(QStringList(page) << QStringLiteral("--out") << out).exitCode, 0);
        QProcess pngcheck;
        pngcheck.start(QStringLiteral("pngcheck"), {QStringLiteral("-v"), png});
        // Also false when the tool does not start or takes longer than 30 seconds.
        QVERIFY(pngcheck.waitForFinished(30000));
        const QByteArray verdict = pngcheck.readAllStandardOutput();
        QVERIFY2(pngcheck.exitCode() == 0, verdict.constData());
        // The verbose output names every chunk on a line of its own, so counting these words
        // counts the data chunks. A single one would mean that the page was not split.
        QVERIFY2(verdict.count("chunk IDAT") > 1, verdict.constData());
        const QImage read(png, "PNG");
        const QImage expected(bmp);
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        // Equal pixels do not prove equal resolution, which both formats store apart from the
        // pixels, in dots per metre.
        QCOMPARE(read.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(read.dotsPerMeterY(), expected.dotsPerMeterY());
    }

    void jpegThroughTheProgramsWriter()
    {
        const PageSettings settings = settingsWith([this](PageSettings &s) {
            s.year = QStringLiteral("2010");
            s.picture = m_bmpPicture;
        });
        const QString saved = m_dir.filePath(QStringLiteral("saved.jpg"));
        // The two names differ in their extension, .jpg and .jpeg, and must still lead to the same
        // bytes.
        const QString rendered = m_dir.filePath(QStringLiteral("rendered.jpeg"));
        saveFromProgram(settings, saved);
        const RendererProcess run = RendererProcess::run(rendererArguments(settings) << QStringLiteral("--out") << rendered);
        QCOMPARE(run.exitCode, 0);
        // The start of a JPEG file shows that the program really wrote one; comparing the bytes
        // alone would also accept two empty files.
        QVERIFY(fileContents(saved).startsWith("\xFF\xD8\xFF\xE0"));
        QVERIFY(fileContents(rendered) == fileContents(saved));
    }

    void onePagePerYear()
    {
        const QString folder = m_dir.filePath(QStringLiteral("years"));
        QVERIFY(QDir().mkpath(folder));
        // No year is set here, because the renderer gets a range of years; the loop below adds the
        // single year for the program's side.
        const PageSettings common = settingsWith([this](PageSettings &s) {
            s.landscape = true;
            s.picture = m_jpegPicture;
            s.gridColour = TColor(std::int32_t(0xF0FFF0));
        });
        const RendererProcess run = RendererProcess::run(
            rendererArguments(common) << QStringLiteral("--years") << QStringLiteral("2027-2029") << QStringLiteral("--out")
                                      << folder + QStringLiteral("/calendario-%Y.bmp"));
        QVERIFY2(run.exitCode == 0, run.standardError.constData());
        // The whole listing is compared, so a surplus file fails the test as much as a missing
        // one. entryList sorts by name, which puts the years in order.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{"calendario-2027.bmp", "calendario-2028.bmp", "calendario-2029.bmp"}));
        for (int year = 2027; year <= 2029; ++year) {
            PageSettings settings = common;
            settings.year = QString::number(year);
            const QString saved = m_dir.filePath(QStringLiteral("saved-%1.bmp").arg(year));
            saveFromProgram(settings, saved);
            compareWithProgram(folder + QStringLiteral("/calendario-%1.bmp").arg(year), saved, true);
            // The loop goes on after a failure to report on the remaining years. The failed state
            // stays set, so years after the first failing one are named as well.
            if (QTest::currentTestFailed())
                qWarning("year %d", year);
        }
    }

    // Only the day numbers of holidays and Sundays change, to the holiday colour; the
    // selected day (the 1st of every month) keeps its highlight, every other pixel of
    // the page stays.
    void holidaysColourOnlyTheirDayNumbers_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("colourOption");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("portrait, the default red") << false << QStringList() << QColor(255, 0, 0);
        QTest::newRow("landscape, a colour of one's own")
            << true << QStringList{QStringLiteral("--holiday-colour"), QStringLiteral("#0060c0")} << QColor(0x00, 0x60, 0xC0);
    }

    void holidaysColourOnlyTheirDayNumbers()
    {
        QFETCH(bool, landscape);
        QFETCH(QStringList, colourOption);
        QFETCH(QColor, colour);
        QStringList plainOptions{QStringLiteral("--year"), QStringLiteral("2026")};
        if (landscape)
            plainOptions << QStringLiteral("--layout") << QStringLiteral("landscape");
        // Both pages share their options except for the holiday ones, so any pixel that differs
        // comes from the marks.
        const QImage plain = renderedPage(m_dir.filePath(QStringLiteral("plain.png")), plainOptions);
        const QImage marked = renderedPage(m_dir.filePath(QStringLiteral("holidays.png")),
                                           QStringList(plainOptions) << QStringLiteral("--holidays") << QStringLiteral("it")
                                                                     << colourOption);
        QVERIFY(!plain.isNull());
        QCOMPARE(marked.size(), plain.size());

        // Italy's holidays of 2026, Easter Monday on 6 April, and its Sundays; the 1st of
        // every month is its grid's selected day (1 January, 1 May, and the Sundays
        // 1 February, 1 March and 1 November).
        QList<QDate> holidays;
        for (const auto &[month, day] : {std::pair{1, 6}, {4, 6}, {4, 25}, {6, 2}, {8, 15}, {12, 8}, {12, 25}, {12, 26}})
            holidays << QDate(2026, month, day);
        // 4 January is the first Sunday of 2026. Sundays that fall on the 1st are left out, since
        // the selected day keeps its highlight.
        for (QDate day(2026, 1, 4); day.year() == 2026; day = day.addDays(7))
            if (day.day() != 1)
                holidays << day;
        // Eight fixed dates plus the 52 Sundays from 4 January to 27 December, less the three on
        // the 1st, make 57. None of the eight is a Sunday, so no date is listed twice.
        QCOMPARE(holidays.size(), 8 + 52 - 3);

        const GridCells cells(landscape);
        // Works on a copy in which each holiday's cell is painted over with the plain page. If the
        // copy then equals the plain page, nothing outside those cells has changed.
        QImage unmarked = marked;
        QPainter restore(&unmarked);
        for (const QDate &day : std::as_const(holidays)) {
            const QRect cell = cells.cellOfDay(day, 1);
            // The cell's corner is clear of the digits, so it gives the background that the text
            // was blended with.
            const QColor background = plain.pixelColor(cell.topLeft());
            int coloured = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    if (marked.pixel(x, y) == plain.pixel(x, y))
                        continue;
                    ++coloured;
                    // Antialiased edges are mixtures, not the exact holiday colour, so a changed
                    // pixel passes if it lies near any blend of background and text; the margin
                    // leaves room for rounding.
                    QVERIFY2(distanceFromBlends(marked.pixelColor(x, y), background, colour) < 24,
                             qPrintable(QStringLiteral("%1 at (%2, %3): %4").arg(day.toString(Qt::ISODate)).arg(x).arg(y)
                                            .arg(marked.pixelColor(x, y).name())));
                }
            }
            // Without a minimum, a day that was not marked at all would pass, as it has no changed
            // pixel to check.
            QVERIFY2(coloured >= 4, qPrintable(day.toString(Qt::ISODate)));
            restore.drawImage(cell, plain, cell);
        }
        // Painting must have ended before the image is compared.
        restore.end();
        // Plain days (7 January), the selected holidays and every header stay as they were.
        QVERIFY(unmarked == plain);
    }

    // A week that starts on Sunday moves each month's 1st one column to the right (back
    // to the first column when it is a Sunday), and the weekday names move with it.
    void weekStartsOnTheChosenDay()
    {
        const QString folder = m_dir.filePath(QStringLiteral("weeks"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString &start : {QStringLiteral("monday"), QStringLiteral("sunday")}) {
            // QString::arg replaces only a percent sign followed by a digit, so %Y survives for
            // the renderer, which puts the year there. Each of the two runs writes three files,
            // such as monday-2026.png.
            const RendererProcess run = RendererProcess::run(
                {QStringLiteral("--years=2026-2028"), QStringLiteral("--week-start"), start,
                 QStringLiteral("--out=%1/%2-%Y.png").arg(folder, start)});
            QVERIFY2(run.exitCode == 0, run.standardError.constData());
        }
        const GridCells cells(false);
        for (int year = 2026; year <= 2028; ++year) {
            const QImage monday(QStringLiteral("%1/monday-%2.png").arg(folder).arg(year));
            const QImage sunday(QStringLiteral("%1/sunday-%2.png").arg(folder).arg(year));
            QVERIFY(!monday.isNull() && !sunday.isNull());
            for (int month = 1; month <= 12; ++month) {
                const QDate first(year, month, 1);
                const int mondayColumn = first.dayOfWeek() - 1;
                const auto highlightedColumns = [&](const QImage &page) {
                    // Inside the highlight, clear of the text and the focus rectangle.
                    QList<int> columns;
                    // The reference comes from the sixth week row, where the 1st cannot lie, so
                    // this cell is not highlighted in either page. The highlight is found in the
                    // first week row by its difference from this colour.
                    const QRgb background = page.pixel(cells.cell(month, (mondayColumn + 3) % 7, 6).topLeft() + QPoint(1, 1));
                    for (int column = 0; column < 7; ++column)
                        if (page.pixel(cells.cell(month, column, 1).topLeft() + QPoint(1, 1)) != background)
                            columns << column;
                    return columns;
                };
                const QString where = first.toString(Qt::ISODate);
                // Comparing whole lists requires exactly one highlighted column, so a second
                // highlight fails as well as a misplaced one.
                QCOMPARE(highlightedColumns(monday), QList<int>{mondayColumn});
                // For 1 February 2026, a Sunday, the Monday page has column 6 and the Sunday page
                // (6 + 1) % 7 = 0.
                QVERIFY2(highlightedColumns(sunday) == QList<int>{(mondayColumn + 1) % 7}, qPrintable(where));
                QCOMPARE(cells.cellOfDay(first, 7), cells.cell(month, (mondayColumn + 1) % 7, 1));
                for (int column = 0; column < 7; ++column) {
                    const QRect sundayHeader = cells.cell(month, column, 0);
                    // The names move the other way round: column 0 of the Sunday page must match
                    // column (0 + 6) % 7 = 6 of the Monday page, and column 1 must match column 0.
                    QVERIFY2(sunday.copy(sundayHeader) == monday.copy(cells.cell(month, (column + 6) % 7, 0)), qPrintable(where));
                }
                // The last day's number is drawn alike wherever it lies.
                const QDate last(year, month, first.daysInMonth());
                QVERIFY2(sunday.copy(cells.cellOfDay(last, 7)) == monday.copy(cells.cellOfDay(last, 1)), qPrintable(where));
            }
        }
    }

    // Print pages are drawn anew from the grids, so they carry the marks and the week
    // start too: a 300-dpi picture, and a PDF page rasterised at 300 dpi.
    void printPagesKeepHolidaysAndWeekStart_data()
    {
        QTest::addColumn<QString>("out");
        // The value is handed to the renderer as an option, except for the word pdf in the other
        // row, which selects the route through a PDF file.
        QTest::newRow("300-dpi PNG") << "--dpi=300";
        QTest::newRow("PDF page") << "pdf";
    }

    void printPagesKeepHolidaysAndWeekStart()
    {
        QFETCH(QString, out);
        const QStringList options{QStringLiteral("--year=2026"), QStringLiteral("--holidays=it"), QStringLiteral("--week-start=sunday")};
        QImage page;
        if (out == QLatin1String("pdf")) {
            const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
            if (pdftoppm.isEmpty())
                QSKIP("poppler-utils is not installed");
            const QString pdf = m_dir.filePath(QStringLiteral("marked.pdf"));
            const RendererProcess run = RendererProcess::run(QStringList(options) << QStringLiteral("--out") << pdf);
            QVERIFY2(run.exitCode == 0, run.standardError.constData());
            // Given without an extension, because pdftoppm adds .png itself; with -singlefile it
            // adds no page number.
            const QString raster = m_dir.filePath(QStringLiteral("marked-pdf"));
            QCOMPARE(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, raster}),
                     0);
            page = QImage(raster + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        } else {
            page = renderedPage(m_dir.filePath(QStringLiteral("marked300.png")), QStringList(options) << out);
        }
        // The portrait page is 492 pixels wide at 96 dpi, and 492 * 3.125 = 1537.5 rounds up to
        // 1538. The check also stops a null image before its pixels are read.
        QCOMPARE(page.size(), QSize(1538, 2163));

        const GridCells cells(false);
        const double scale = 300.0 / 96;
        // The middle of a cell at 300 dpi, clear of its lines and edges.
        const auto inside = [&](const QRect &cell) {
            // Cell positions are measured at 96 dpi and scaled by 3.125. The three pixels taken
            // off each side, about one pixel at 96 dpi, absorb the rounding and keep neighbouring
            // lines out of the count.
            return QRectF(cell.x() * scale, cell.y() * scale, cell.width() * scale, cell.height() * scale).toRect().adjusted(3, 3, -3, -3);
        };
        const auto redPixels = [&](const QRect &cell) {
            int count = 0;
            const QRect area = inside(cell);
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count += qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 90 && qBlue(page.pixel(x, y)) < 90;
            return count;
        };
        // Pairs marked days with days that must stay unmarked. The Saturday guards against marks
        // shifted by one column, and the selected Sunday against a mark drawn over the highlight.
        const struct
        {
            const char *what;
            QDate day;
            bool red;
        } days[] = {{"Epiphany", {2026, 1, 6}, true},   {"Easter Monday", {2026, 4, 6}, true},
                    {"a Sunday", {2026, 2, 8}, true},   {"a plain day", {2026, 1, 7}, false},
                    {"a Saturday", {2026, 2, 7}, false}, {"the selected Sunday 1 February", {2026, 2, 1}, false}};
        for (const auto &[what, day, red] : days) {
            const int count = redPixels(cells.cellOfDay(day, 7));
            qInfo("%s: %d red pixels", what, count);
            // A marked day needs at least 20 red pixels, while an unmarked one may not have a
            // single one.
            QVERIFY2(red ? count >= 20 : count == 0, qPrintable(QStringLiteral("%1: %2 red pixels").arg(QLatin1String(what)).arg(count)));
        }
        // Sunday 1 February is highlighted in the first column, where the week starts.
        const QRect february = cells.cell(2, 0, 1);
        QCOMPARE(cells.cellOfDay(QDate(2026, 2, 1), 7), february);
        const QRgb highlight = page.pixel(inside(february).topLeft());
        // The other cell is Saturday 7 February in the same week row, an ordinary day with the
        // normal background.
        QVERIFY(highlight != page.pixel(inside(cells.cell(2, 6, 1)).topLeft()));
        QVERIFY(qBlue(highlight) > qRed(highlight) + 60);
    }

    // The grids' defaults are today's page, byte for byte.
    void defaultWeekStartLeavesThePageAsItWas()
    {
        const QString page = m_dir.filePath(QStringLiteral("default.bmp"));
        const QString monday = m_dir.filePath(QStringLiteral("monday.bmp"));
        // The value is written with a capital here, unlike in the week start test, so this
        // spelling must be accepted too.
        for (const QStringList &arguments : {QStringList{QStringLiteral("--out"), page},
                                             QStringList{QStringLiteral("--week-start=Monday"), QStringLiteral("--out"), monday}}) {
            const RendererProcess run = RendererProcess::run(QStringList{QStringLiteral("--year=2026")} << arguments);
            QVERIFY2(run.exitCode == 0, run.standardError.constData());
        }
        // Rules out that the two files are equal merely because both are empty.
        QVERIFY(!fileContents(page).isEmpty());
        QVERIFY(fileContents(monday) == fileContents(page));
    }

    void desktopLeavesThePage_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("scale 2") << QStringList{QStringLiteral("QT_SCALE_FACTOR=2")};
        QTest::newRow("scale 1.5") << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.5")};
        QTest::newRow("screen scale 2, font dpi 144")
            << QStringList{QStringLiteral("QT_SCREEN_SCALE_FACTORS=2"), QStringLiteral("QT_FONT_DPI=144")};
        // No compositor answers there: a renderer that tried Wayland would fail.
        QTest::newRow("Wayland named")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=almavera-nowhere")};
        QTest::newRow("X11 named") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:nowhere")};
    }

    // The renderer draws for no screen: the user's platform and scaling settings give the
    // same page, byte for byte, in both layouts.
    void desktopLeavesThePage()
    {
        QFETCH(QStringList, environment);
        for (const char *layout : {"portrait", "landscape"}) {
            // The list ends with the output option, so each run below has to append its file name
            // directly after it.
            QStringList arguments{QStringLiteral("--year=2026"), QStringLiteral("--layout=") + QLatin1String(layout),
                                  QStringLiteral("--picture"), m_bmpPicture, QStringLiteral("--stretch"),
                                  QStringLiteral("--out")};
            const QString plain = m_dir.filePath(QStringLiteral("plain.bmp"));
            const QString there = m_dir.filePath(QStringLiteral("there.bmp"));
            // The reference run sets a scale of 1 explicitly, so a scale factor in the tester's
            // own environment does not affect it.
            const RendererProcess plainRun = RendererProcess::run(QStringList(arguments) << plain,
                                                                  {QStringLiteral("QT_SCALE_FACTOR=1")});
            QVERIFY2(plainRun.exitCode == 0, plainRun.standardError.constData());
            const RendererProcess run = RendererProcess::run(QStringList(arguments) << there, environment);
            QVERIFY2(run.exitCode == 0, run.standardError.constData());
            // Bytes alone are not enough: the renderer must not print a warning about the foreign
            // platform or scale either.
            QCOMPARE(run.standardError, QByteArray());
            QVERIFY(!fileContents(plain).isEmpty());
            QVERIFY(fileContents(there) == fileContents(plain));
        }
    }

    // A wall calendar's page: no grid draws its selected day, so each month's 1st looks
    // like any other day, red when it is a holiday (Sunday 1 January 2023, 1 May, the
    // Sunday 1 October); without the option each 1st keeps its highlight.
    void noSelectionDrawsTheFirstLikeAnyDay_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }

    void noSelectionDrawsTheFirstLikeAnyDay()
    {
        QFETCH(bool, landscape);
        QStringList options{QStringLiteral("--year=2023"), QStringLiteral("--holidays=it")};
        if (landscape)
            options << QStringLiteral("--layout=landscape");
        const QImage selected = renderedPage(m_dir.filePath(QStringLiteral("selected.png")), options);
        const QImage wall = renderedPage(m_dir.filePath(QStringLiteral("wall.png")),
                                         QStringList(options) << QStringLiteral("--no-selection"));
        QVERIFY(!selected.isNull());
        QCOMPARE(wall.size(), selected.size());
        const GridCells cells(landscape);
        const QColor red(255, 0, 0);
        // Counts the pixels that differ from the cell's own background and lie near a blend of it
        // with the given text colour. The background is read from each cell, so highlighted cells
        // and plain ones can be measured alike.
        const auto redPixels = [](const QImage &page, const QRect &cell, const QColor &text) {
            const QColor background = page.pixelColor(cell.topLeft());
            int count = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (page.pixel(x, y) != background.rgb() && distanceFromBlends(page.pixelColor(x, y), background, text) < 24)
                        ++count;
            return count;
        };
        QImage unchanged = wall;
        QPainter restore(&unchanged);
        for (int month = 1; month <= 12; ++month) {
            const QDate first(2023, month, 1);
            const QRect firstCell = cells.cellOfDay(first, 1);
            // The 9th serves as the ordinary day of each month, as it is never the selected one;
            // only its background is compared.
            const QRect plainCell = cells.cellOfDay(QDate(2023, month, 9), 1);
            const QString where = first.toString(Qt::ISODate);
            QVERIFY2(selected.pixel(firstCell.topLeft()) != selected.pixel(plainCell.topLeft()), qPrintable(where));
            QVERIFY2(wall.pixel(firstCell.topLeft()) == wall.pixel(plainCell.topLeft()), qPrintable(where));
            // Months whose 1st must be red in 2023: January and October begin on a Sunday, and 1
            // May and 1 November are Italian public holidays.
            const bool holiday = month == 1 || month == 5 || month == 10 || month == 11;
            // The comparison runs both ways: the 1st of the other eight months must have fewer
            // than four red pixels.
            QVERIFY2((redPixels(wall, firstCell, red) >= 4) == holiday, qPrintable(where));
            // Puts the highlighted cell back into the copy of the wall page, so that after twelve
            // months the copy must equal the page with the selection.
            restore.drawImage(firstCell, selected, firstCell);
        }
        restore.end();
        // Nothing but the 1st of each month changes.
        QVERIFY(unchanged == selected);
    }

private:
    // Removes the directory with all pictures and pages when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_bmpPicture;
    QString m_jpegPicture;
};

// The class is declared in a source file, not in a header, so the moc output for its Q_OBJECT
// macro has to be included at the end, after the class.
ALMAVERA_TEST_MAIN(TestRenderedPages)
#include "tst_renderedpages.moc"

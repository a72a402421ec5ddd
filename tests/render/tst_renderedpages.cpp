#include "PageWindows.h"
#include "RendererProcess.h"
#include "TestMain.h"

#include "files/ExtensionRule.h"
#include "files/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

namespace {

// The settings of one page, given to the renderer as options and to the program's
// window through its menu commands with scripted dialog answers.
struct PageSettings
{
    bool landscape = false;
    std::optional<QString> year;
    QString picture;
    bool stretch = false;
    std::optional<TFont> titleFont;
    std::optional<TColor> titleColour;
    std::optional<TFont> monthFont;
    std::optional<TColor> namesColour;
    std::optional<TColor> gridColour;
    std::optional<TColor> background;
};

PageSettings settingsWith(const std::function<void(PageSettings &)> &set)
{
    PageSettings settings;
    set(settings);
    return settings;
}

QString colourText(TColor colour)
{
    return colour.resolve().name();
}

QString fontText(const TFont &font)
{
    QStringList parts{font.name, QString::number(font.height)};
    const std::pair<int, const char *> styles[] = {
        {TFont::Bold, "bold"}, {TFont::Italic, "italic"}, {TFont::Underline, "underline"}, {TFont::StrikeOut, "strikeout"}};
    for (const auto &[style, word] : styles)
        if (font.style & style)
            parts << QLatin1String(word);
    if (font.colour != clWindowText)
        parts << colourText(font.colour);
    return parts.join(QLatin1Char(','));
}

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
    PageWindows windows;
    QVERIFY(QTest::qWaitForWindowExposed(windows.form1.get()));
    PageWindow *window = &windows.show(settings.landscape);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ScriptedPageDialogs *dialogs = &windows.dialogs(settings.landscape);
    // Without a year the renderer makes the current year's page, as File > Anno does.
    dialogs->years.push_back(settings.year.value_or(QString::number(QDate::currentDate().year())));
    window->Anno1Click();
    if (!settings.picture.isEmpty()) {
        dialogs->picturesToInsert.push_back(choiceFor(settings.picture));
        window->InserisciImmagine1Click();
    }
    if (settings.stretch)
        window->AdattaImmagine1Click();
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
    askFont(settings.titleFont, &PageWindow::FontTitolo1Click, window);
    askColour(settings.titleColour, &PageWindow::ColoreTitolo1Click, window);
    askFont(settings.monthFont, &PageWindow::FontTesto1Click, window);
    askColour(settings.namesColour, &PageWindow::ColoreTesto1Click, window);
    askColour(settings.gridColour, &PageWindow::Mesicoloresfondogriglia1Click, window);
    askColour(settings.background, &PageWindow::ColoreSfondo1Click, window);
    dialogs->pageFileNames.push_back(choiceFor(fileName));
    window->Salva1Click();
    QVERIFY2(windows.errors.shown.isEmpty(), qPrintable(windows.errors.shown.join(QLatin1Char('\n'))));
    QVERIFY(!dialogs->asked.contains(QStringLiteral("load failure")));
}

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The renderer's page against the program's saved one: the same file for the portrait
// page; for the landscape page, whose client area follows the desktop's frame in the
// program and the renderer's own definition in the renderer, the same pixels wherever
// both have them.
void compareWithProgram(const QString &rendered, const QString &saved, bool landscape)
{
    if (!landscape) {
        QVERIFY(!contentOf(saved).isEmpty());
        QVERIFY(contentOf(rendered) == contentOf(saved));
        return;
    }
    const QImage renderedPicture = QImage(rendered).convertToFormat(QImage::Format_RGB32);
    const QImage programPicture = QImage(saved).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(renderedPicture.size(), QSize(744, 468));
    const QRect common = renderedPicture.rect().intersected(programPicture.rect());
    QVERIFY(common.width() >= 737 && common.height() >= 457);
    QCOMPARE(renderedPicture.copy(common), programPicture.copy(common));
}

} // namespace

Q_DECLARE_METATYPE(PageSettings)

class TestRenderedPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Smaller than the frame, so the frame's colour and caption show round it.
        QImage small(300, 180, QImage::Format_RGB32);
        QImage large(500, 330, QImage::Format_RGB32);
        for (QImage *photo : {&small, &large}) {
            QPainter painter(photo);
            QLinearGradient gradient(0, 0, photo->width(), photo->height());
            gradient.setColorAt(0, QColor(20, 90, 160));
            gradient.setColorAt(1, QColor(240, 200, 40));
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
        const TFont titleFont{QStringLiteral("MS Serif"), -24, TFont::DefaultCharset, TColor(std::int32_t(0x000080)),
                              TFont::Bold | TFont::Underline};
        const TFont monthFont{QStringLiteral("MS Sans Serif"), 9, TFont::DefaultCharset, clWindowText, TFont::Italic};

        const TColor paleYellow(std::int32_t(0xC0FFFF));
        const TColor paleRed(std::int32_t(0xE0E0FF));
        const TColor paleGreen(std::int32_t(0xF0FFF0));
        const TColor paleBlue(std::int32_t(0xFFF0E0));
        const auto styled = [&](PageSettings &s) {
            s.titleFont = titleFont;
            s.titleColour = paleYellow;
            s.monthFont = monthFont;
            s.namesColour = paleRed;
            s.gridColour = paleGreen;
            s.background = paleBlue;
        };

        QTest::newRow("portrait, no year: the current year's") << PageSettings{};
        QTest::newRow("landscape, no year: the current year's") << settingsWith([](PageSettings &s) { s.landscape = true; });
        QTest::newRow("portrait, year and styles, no picture") << settingsWith([&](PageSettings &s) {
            s.year = QStringLiteral("2009");
            styled(s);
        });
        QTest::newRow("portrait, BMP picture at its own size") << settingsWith([&](PageSettings &s) {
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
        if (QTest::currentTestFailed())
            return;

        for (const QString &out : {rendered, renderedPng}) {
            const RendererProcess run = RendererProcess::run(rendererArguments(settings) << QStringLiteral("--out") << out);
            QVERIFY2(run.exitCode == 0, run.standardError.constData());
            QCOMPARE(run.standardError, QByteArray());
        }
        compareWithProgram(rendered, saved, settings.landscape);
        const QImage renderedBmp(rendered);
        QCOMPARE(QImage(renderedPng, "PNG").convertToFormat(QImage::Format_RGB32), renderedBmp.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(renderedBmp.width(), settings.landscape ? 744 : 492);
    }

    void jpegThroughTheProgramsWriter()
    {
        const PageSettings settings = settingsWith([this](PageSettings &s) {
            s.year = QStringLiteral("2010");
            s.picture = m_bmpPicture;
        });
        const QString saved = m_dir.filePath(QStringLiteral("saved.jpg"));
        const QString rendered = m_dir.filePath(QStringLiteral("rendered.jpeg"));
        saveFromProgram(settings, saved);
        const RendererProcess run = RendererProcess::run(rendererArguments(settings) << QStringLiteral("--out") << rendered);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(contentOf(saved).startsWith("\xFF\xD8\xFF\xE0"));
        QVERIFY(contentOf(rendered) == contentOf(saved));
    }

    void onePagePerYear()
    {
        const QString folder = m_dir.filePath(QStringLiteral("years"));
        QVERIFY(QDir().mkpath(folder));
        const PageSettings common = settingsWith([this](PageSettings &s) {
            s.landscape = true;
            s.picture = m_jpegPicture;
            s.gridColour = TColor(std::int32_t(0xF0FFF0));
        });
        const RendererProcess run = RendererProcess::run(
            rendererArguments(common) << QStringLiteral("--years") << QStringLiteral("2027-2029") << QStringLiteral("--out")
                                      << folder + QStringLiteral("/calendario-%Y.bmp"));
        QVERIFY2(run.exitCode == 0, run.standardError.constData());
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{"calendario-2027.bmp", "calendario-2028.bmp", "calendario-2029.bmp"}));
        for (int year = 2027; year <= 2029; ++year) {
            PageSettings settings = common;
            settings.year = QString::number(year);
            const QString saved = m_dir.filePath(QStringLiteral("saved-%1.bmp").arg(year));
            saveFromProgram(settings, saved);
            compareWithProgram(folder + QStringLiteral("/calendario-%1.bmp").arg(year), saved, true);
            if (QTest::currentTestFailed())
                qWarning("year %d", year);
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_bmpPicture;
    QString m_jpegPicture;
};

ALMAVERA_TEST_MAIN(TestRenderedPages)
#include "tst_renderedpages.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderCommandLine.h"

#include "ColourText.h"
#include "FileIdentity.h"
#include "FontText.h"
#include "HolidayFile.h"
#include "QuotedExcerpt.h"
#include "RenderFailure.h"
#include "WeekStartText.h"
#include "pictures/ExtensionRule.h"

#include <QCoreApplication>

namespace {

// Being noreturn, it lets callers such as parsed() end on it without a return value and lets
// checks run on knowing that the condition they tested no longer holds.
[[noreturn]] void badOption(const QString &message)
{
    throw RenderFailure(RenderFailure::BadOption, message);
}

// Several facts here are written by hand and enforced elsewhere, so they change together: the exit
// statuses repeat RenderFailure::Status, and the accepted extensions repeat the comparisons in
// readFormat().
const QString description = QStringLiteral(
    "Renders an Almavera calendar page without a display and writes its page picture,\n"
    "the same picture that File > Salva saves from the page window.\n"
    "\n"
    "Settings are applied as their menu commands apply them, in this order: year,\n"
    "picture, stretch, title font, title colour, month font, names colour, grid colour,\n"
    "background; then the grids take the week start and the holidays.\n"
    "COLOUR is #RRGGBB or a colour name (white, navy, lightsteelblue, ...).\n"
    "FONT is FACE,HEIGHT[,bold][,italic][,underline][,strikeout][,COLOUR]: HEIGHT in\n"
    "pixels, negative for the character height, positive for the cell height.\n"
    "HOLIDAYS is it (Italy's national public holidays, each year's as the law set\n"
    "them, from 1949) or a FILE of dates, one a line: YYYY-MM-DD for that day,\n"
    "MM-DD for that day of every year, # starts a comment; at most 1 MiB, lines of\n"
    "at most 1000 bytes. Sundays are always marked; --holidays may be repeated, and\n"
    "every day any of them names is marked. --no-selection draws the 1st of each\n"
    "month like any other day, as a wall calendar does.\n"
    "\n"
    "Print resolution: --dpi N draws the page anew at N/96 of its size, with the\n"
    "layout of the 96-dpi page, text and lines at full resolution and the picture\n"
    "from its own pixels; BMP, PNG and JPEG files record the resolution (at 96 they\n"
    "are exactly the program's own files). A .pdf output is one vector page: text\n"
    "with embedded fonts, the picture once at its own pixel size (a JPEG picture\n"
    "that PDF readers decode whole with its own data, turned by its EXIF orientation\n"
    "and in its ICC profile's colours; a HEIC, AVIF, lossy WebP, lossy JPEG XL or\n"
    "JPEG-coded TIFF photo, or a damaged JPEG, as its pixels coded as JPEG within\n"
    "three times the photo file's size; any other picture as its pixels, without\n"
    "loss). The PDF page has the page's size at 96 dpi; --paper places the page on\n"
    "a sheet, fitted inside a 10 mm margin as the portrait window's print fits it,\n"
    "at the top-left corner. The same inputs give the same PDF bytes; its creation\n"
    "date is SOURCE_DATE_EPOCH's (seconds since 1970, UTC) when that is set.\n"
    "\n"
    "The landscape page is the client area of its 746 x 512 window under a frame of\n"
    "1 pixel left and right, 20 on top and 5 at the bottom (openbox) and a 19-pixel\n"
    "menu bar: 744 x 468 pixels.\n"
    "\n"
    "Output: the format is named by --format or, without it, by the output name's\n"
    "extension (.bmp, .png, .pdf, .jpg or .jpeg, in any case); a name with another\n"
    "extension is refused. --out - writes the page to standard output and needs\n"
    "--format. A regular file is replaced only once the new one is complete; an\n"
    "existing output that is not a regular file (a named pipe, a device,\n"
    "/dev/stdout) is written into as a stream, never replaced. An output that is\n"
    "the picture or a holiday file, under any name or link, is refused.\n"
    "\n"
    "Exit status: 0 written, 1 other failure, 2 bad option or year, 3 picture not\n"
    "readable, 4 output not writable.");

// Both bounds are inclusive: 72 and 1200 pass, 71 and 1201 are refused. The error message takes
// its numbers from these constants, but the help line of --dpi states them by hand.
constexpr int lowestDotsPerInch = 72;
constexpr int highestDotsPerInch = 1200;

} // namespace

// Only declares the options; nothing is read until parse(). The names here are the strings that
// the read methods look up again, so renaming one means changing both places: Qt answers a lookup
// of an undeclared name with a warning and no value.
RenderCommandLine::RenderCommandLine()
{
    m_parser.setApplicationDescription(description);
    // Qt's own help option also offers --help-all, for options that the renderer does
    // not document.
    m_parser.addOption(QCommandLineOption({QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Displays this help.")));
    m_parser.addVersionOption();
    // The third text is the value's name in the help, and its presence makes the option take a
    // value. The entries without one (stretch, no-selection, landscape-paper) are plain switches,
    // read with isSet() instead of single() or parsed().
    m_parser.addOptions({
        {QStringLiteral("layout"), QStringLiteral("Page layout: portrait (the default) or landscape."), QStringLiteral("LAYOUT")},
        {QStringLiteral("year"), QStringLiteral("The year, as typed in File > Anno."), QStringLiteral("TEXT")},
        {QStringLiteral("years"), QStringLiteral("One page for each year from FROM to TO, or of the one year FROM; the output name holds %Y."),
         QStringLiteral("FROM[-TO]")},
        {QStringLiteral("picture"), QStringLiteral("Picture for the frame, its format named by its extension in any case: .bmp BMP; "
                                                   ".heic, .heif, .avif HEIF; .webp WebP; .png PNG; .tif, .tiff TIFF; .jxl "
                                                   "JPEG XL; any other JPEG."),
         QStringLiteral("FILE")},
        {QStringLiteral("stretch"), QStringLiteral("Fit the picture to the frame (Adatta Immagine).")},
        {QStringLiteral("title-font"), QStringLiteral("Font of the year title."), QStringLiteral("FONT")},
        {QStringLiteral("title-colour"), QStringLiteral("Background of the year title."), QStringLiteral("COLOUR")},
        {QStringLiteral("month-font"), QStringLiteral("Font of the month names and grids."), QStringLiteral("FONT")},
        {QStringLiteral("names-colour"), QStringLiteral("Background of the month names."), QStringLiteral("COLOUR")},
        {QStringLiteral("grid-colour"), QStringLiteral("Background of the month grids."), QStringLiteral("COLOUR")},
        {QStringLiteral("background"), QStringLiteral("Base background of the page."), QStringLiteral("COLOUR")},
        {QStringLiteral("week-start"), QStringLiteral("Weekday of the grids' first column: monday (the default) ... sunday."),
         QStringLiteral("WEEKDAY")},
        {QStringLiteral("holidays"), QStringLiteral("Mark Sundays and these holidays in the holiday colour."),
         QStringLiteral("HOLIDAYS")},
        {QStringLiteral("holiday-colour"), QStringLiteral("Colour of the holidays' day numbers; red (#ff0000) by default."),
         QStringLiteral("COLOUR")},
        {QStringLiteral("no-selection"),
         QStringLiteral("Draw no selected day in the grids: the 1st of each month looks like any other day.")},
        {QStringLiteral("out"), QStringLiteral("Output file, or - for standard output."), QStringLiteral("FILE")},
        {QStringLiteral("format"),
         QStringLiteral("Output format: bmp, jpeg, png or pdf; by default from the output name's extension."),
         QStringLiteral("FORMAT")},
        {QStringLiteral("dpi"), QStringLiteral("Resolution of a BMP, PNG or JPEG page, 72 to 1200 (default 96)."),
         QStringLiteral("N")},
        {QStringLiteral("paper"), QStringLiteral("Place a PDF page on paper: A4, A3, A5 or Letter, 10 mm margin."),
         QStringLiteral("SIZE")},
        {QStringLiteral("landscape-paper"), QStringLiteral("Turn the --paper sheet to landscape.")},
    });
}

// Fills m_options only when it returns Request::Render; for Help and Version the options keep
// their defaults. It adds to the settings already held and does not reset them, so one object
// serves one command line.
RenderCommandLine::Request RenderCommandLine::parse(const QStringList &arguments)
{
    // parse() of QCommandLineParser only reports a mistake, where process() would print it and end
    // the process; this way the failure reaches the caller as an exception with its own exit
    // status.
    if (!m_parser.parse(arguments))
        badOption(m_parser.errorText());
    // Help and version are answered before the options are checked, so "--help" works without the
    // otherwise required --out. An unknown option beside it still fails, since that is found by
    // the parser above.
    if (m_parser.isSet(QStringLiteral("help")))
        return Request::Help;
    if (m_parser.isSet(QStringLiteral("version")))
        return Request::Version;
    if (!m_parser.positionalArguments().isEmpty())
        badOption(QStringLiteral("unexpected argument '%1'").arg(QuotedExcerpt::of(m_parser.positionalArguments().first(), 200)));
    readOptions();
    return Request::Render;
}

// Needs a living QCoreApplication, whose arguments and name it reads.
QString RenderCommandLine::helpText() const
{
    // Qt names the program by the path it was started with; the usage line names it.
    QString text = m_parser.helpText();
    // The path is matched together with " [options]" so that only the usage line changes, even if
    // the program was started under a short name that also occurs elsewhere in the help. If the
    // pair is not found, the text is returned as Qt made it.
    return text.replace(QCoreApplication::arguments().constFirst() + QLatin1String(" [options]"),
                        QCoreApplication::applicationName() + QLatin1String(" [options]"));
}

// Gives nothing for an option that is absent, but an empty string for one given with an empty
// value, as in --year "". Callers that treat the two alike must test for both, as the check of
// --out does.
std::optional<QString> RenderCommandLine::single(const QString &name) const
{
    const QStringList values = m_parser.values(name);
    // The parser's own value() would quietly take the last of several values; here a repeated
    // option is a mistake. Only --holidays may be repeated, so it is read with values() directly.
    if (values.size() > 1)
        badOption(QStringLiteral("--%1 is given more than once").arg(name));
    if (values.isEmpty())
        return std::nullopt;
    return values.first();
}

// Hands the option's text to a parse function and returns its result, or nothing when the option
// is absent. T is named by the caller and Parse deduced. The definition can stay in this source
// file because the private template is used only here.
template <typename T, typename Parse>
std::optional<T> RenderCommandLine::parsed(const QString &name, Parse parse) const
{
    // Outside the try, because single() names the option in its own message; caught below, that
    // failure would get the "--name: " prefix a second time.
    const std::optional<QString> text = single(name);
    if (!text)
        return std::nullopt;
    try {
        return parse(*text);
    } catch (const Failure &failure) {
        // The parse functions throw a plain Failure that does not know the option; this adds its
        // name and turns the status into BadOption. Both texts go into one arg() call, so a %1 or
        // %2 inside the user's text is not taken for a place to fill.
        badOption(QStringLiteral("--%1: %2").arg(name, failure.message()));
    }
}

// Each option's own value is read before most of the rules between options are checked, so a
// malformed value is reported ahead of a forbidden combination. The output options and the
// comparison with the inputs come last because they build on the settings read here.
void RenderCommandLine::readOptions()
{
    if (const std::optional<QString> layout = single(QStringLiteral("layout"))) {
        if (*layout == QLatin1String("landscape"))
            m_options.layout = RenderOptions::Layout::Landscape;
        else if (*layout != QLatin1String("portrait"))
            badOption(QStringLiteral("--layout: '%1' is neither portrait nor landscape").arg(QuotedExcerpt::of(*layout)));
    }
    m_options.year = single(QStringLiteral("year"));
    m_options.years = parsed<YearRange>(QStringLiteral("years"), &YearRange::parse);
    readPicture();
    m_options.stretch = m_parser.isSet(QStringLiteral("stretch"));
    m_options.titleFont = parsed<TFont>(QStringLiteral("title-font"), &FontText::parse);
    m_options.titleColour = parsed<TColor>(QStringLiteral("title-colour"), &ColourText::parse);
    m_options.monthFont = parsed<TFont>(QStringLiteral("month-font"), &FontText::parse);
    m_options.namesColour = parsed<TColor>(QStringLiteral("names-colour"), &ColourText::parse);
    m_options.gridColour = parsed<TColor>(QStringLiteral("grid-colour"), &ColourText::parse);
    m_options.background = parsed<TColor>(QStringLiteral("background"), &ColourText::parse);
    if (const std::optional<int> weekStart = parsed<int>(QStringLiteral("week-start"), &WeekStartText::parse))
        m_options.weekStart = *weekStart;
    readHolidays();

    const std::optional<QString> out = single(QStringLiteral("out"));
    // An empty name counts as missing.
    if (!out || out->isEmpty())
        badOption(QStringLiteral("--out FILE is required"));
    m_options.out = *out;
    if (m_options.years && m_options.year)
        badOption(QStringLiteral("--year and --years exclude each other"));
    // Without %Y every year of the range would get the same file name, and each page would replace
    // the one before. The rule holds for a range of one year too.
    if (m_options.years && !m_options.out.contains(QLatin1String("%Y")))
        badOption(QStringLiteral("--years needs an output name holding %Y"));
    if (m_options.stretch && !m_options.picture)
        badOption(QStringLiteral("--stretch needs a --picture to stretch"));
    m_options.selectionShown = !m_parser.isSet(QStringLiteral("no-selection"));
    // Must follow the setting of out, whose extension may decide the format.
    readOutputOptions();
    // Must follow out, years and picture, since it goes through the final page names and compares
    // them with the inputs.
    refuseInputsAsOutput();
}

void RenderCommandLine::readPicture()
{
    m_options.picture = single(QStringLiteral("picture"));
    if (!m_options.picture)
        return;
    // A pipe would block the reader and a device never end; a missing file is the
    // reader's to report.
    const std::optional<FileIdentity> picture = FileIdentity::of(*m_options.picture);
    if (picture && !picture->regular)
        badOption(QStringLiteral("--picture: cannot read '%1': Not a regular file").arg(QuotedExcerpt::of(*m_options.picture, 200)));
}

// Sets either pdf or pictureFormat. An explicit --format wins over the extension: --format pdf
// with --out page.png writes a PDF under that name.
void RenderCommandLine::readFormat()
{
    const std::optional<QString> format = single(QStringLiteral("format"));
    // Lower case on both sides makes "PNG" and "page.PNG" equal to "png". The last three branches
    // are reached only by an unknown name and choose the message by where it came from: --format,
    // standard output or a file name.
    const QString name = format ? format->toLower() : ExtensionRule::extensionOf(m_options.out).toLower();
    if (name == QLatin1String("pdf"))
        m_options.pdf = true;
    else if (name == QLatin1String("png"))
        m_options.pictureFormat = RenderOptions::PictureFormat::Png;
    else if (name == QLatin1String("bmp"))
        m_options.pictureFormat = RenderOptions::PictureFormat::Bmp;
    else if (name == QLatin1String("jpeg") || name == QLatin1String("jpg"))
        m_options.pictureFormat = RenderOptions::PictureFormat::Jpeg;
    else if (format)
        badOption(QStringLiteral("--format: '%1' is not a format (bmp, jpeg, png or pdf)").arg(QuotedExcerpt::of(*format)));
    else if (m_options.out == QLatin1String("-"))
        badOption(QStringLiteral("--out -: standard output has no name to tell the format; give --format (bmp, jpeg, png or pdf)"));
    else
        badOption(QStringLiteral("--out: '%1' does not end in .bmp, .jpg, .jpeg, .png or .pdf; give --format to name the format")
                      .arg(QuotedExcerpt::of(m_options.out, 200)));
}

// Writing the page over one of its own inputs would lose that input before anything
// is drawn from it, and a failure later could not give it back.
void RenderCommandLine::refuseInputsAsOutput() const
{
    // The names are compared by the files they lead to, not by their spelling, so they are kept as
    // given and looked up below.
    QList<std::pair<QString, QString>> inputs;   // what it is, its name
    if (m_options.picture)
        inputs.append({QStringLiteral("the picture"), *m_options.picture});
    // Read from the parser again, because m_options keeps only the calendar made from these files
    // and not their names. "it" is skipped as the built-in calendar, matching readHolidays().
    for (const QString &holidays : m_parser.values(QStringLiteral("holidays"))) {
        if (holidays != QLatin1String("it"))
            inputs.append({QStringLiteral("a holiday file"), holidays});
    }
    // Checks every page before the first is drawn: --years 2024-2025 with --out p%Y.png tests
    // p2024.png and p2025.png, and either one being an input refuses the whole run.
    for (const RenderOptions::Page &page : m_options.pages()) {
        const std::optional<FileIdentity> output = FileIdentity::of(page.fileName);
        // "-" means standard output, so a file that happens to have this name in the current
        // folder is not the output. An output without an identity has nothing to compare.
        if (page.fileName == QLatin1String("-") || !output)
            continue;
        for (const auto &[what, name] : inputs) {
            const std::optional<FileIdentity> input = FileIdentity::of(name);
            if (input && input->sameFileAs(*output))
                badOption(QStringLiteral("--out: '%1' is %2 ('%3'); the page would replace it")
                              .arg(QuotedExcerpt::of(page.fileName, 200), what, QuotedExcerpt::of(name, 200)));
        }
    }
}

// The format comes first, since the checks of --dpi and --paper depend on m_options.pdf.
void RenderCommandLine::readOutputOptions()
{
    readFormat();
    // Any --dpi is refused for a PDF, even the default value 96: what counts is that the option
    // was given.
    if (const std::optional<int> dpi = parsed<int>(QStringLiteral("dpi"), &parseDotsPerInch)) {
        if (m_options.pdf)
            badOption(QStringLiteral("--dpi: a PDF page is drawn in vectors and has no resolution"));
        m_options.dotsPerInch = *dpi;
    }
    const std::optional<QPageSize> paper = parsed<QPageSize>(QStringLiteral("paper"), &PaperSheet::parseSize);
    const bool landscapePaper = m_parser.isSet(QStringLiteral("landscape-paper"));
    if (paper && !m_options.pdf)
        badOption(QStringLiteral("--paper: only a PDF page is placed on paper"));
    // After the check above, a paper that is present also implies a PDF, so this rule covers
    // --landscape-paper for picture formats as well.
    if (landscapePaper && !paper)
        badOption(QStringLiteral("--landscape-paper needs a --paper to turn"));
    if (paper)
        m_options.paper = PaperSheet{*paper, landscapePaper};
}

// Throws a plain Failure instead of calling badOption(), because parsed() puts "--dpi: " before
// the message.
int RenderCommandLine::parseDotsPerInch(const QString &text)
{
    bool isNumber = false;
    const int dpi = text.toInt(&isNumber);
    // Text that is no whole number, such as "300.5", or one too large for an int clears isNumber.
    if (!isNumber || dpi < lowestDotsPerInch || dpi > highestDotsPerInch)
        throw Failure(QStringLiteral("'%1' is not a resolution from %2 to %3 dots per inch")
                          .arg(QuotedExcerpt::of(text))
                          .arg(lowestDotsPerInch)
                          .arg(highestDotsPerInch));
    return dpi;
}

// Merges every --holidays value into one calendar, so "it" and several files add up.
void RenderCommandLine::readHolidays()
{
    const QStringList values = m_parser.values(QStringLiteral("holidays"));
    // Created before the loop, which adds through the optional. Its presence alone records that
    // --holidays was given, even if a file names no dates.
    if (!values.isEmpty())
        m_options.holidays.emplace();
    for (const QString &value : values) {
        try {
            // A file named "it" is given as "./it".
            m_options.holidays->add(value == QLatin1String("it") ? HolidayCalendar::italian() : HolidayFile::read(value));
        } catch (const Failure &failure) {
            badOption(QStringLiteral("--holidays: %1").arg(failure.message()));
        }
    }
    // Read after the calendar, whose presence it requires; without the option, the default colour
    // in RenderOptions stays.
    if (const std::optional<TColor> colour = parsed<TColor>(QStringLiteral("holiday-colour"), &ColourText::parse)) {
        if (!m_options.holidays)
            badOption(QStringLiteral("--holiday-colour needs --holidays"));
        m_options.holidayColour = *colour;
    }
}

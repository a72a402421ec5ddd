#include "RenderCommandLine.h"

#include "ColourText.h"
#include "FontText.h"
#include "RenderFailure.h"

#include <QCoreApplication>

namespace {

[[noreturn]] void badOption(const QString &message)
{
    throw RenderFailure(RenderFailure::BadOption, message);
}

const QString description = QStringLiteral(
    "Renders an Almavera calendar page without a display and writes its page picture,\n"
    "the same picture that File > Salva saves from the page window.\n"
    "\n"
    "Settings are applied as their menu commands apply them, in this order: year,\n"
    "picture, stretch, title font, title colour, month font, names colour, grid colour,\n"
    "background.\n"
    "COLOUR is #RRGGBB or a colour name (white, navy, lightsteelblue, ...).\n"
    "FONT is FACE,HEIGHT[,bold][,italic][,underline][,strikeout][,COLOUR]: HEIGHT in\n"
    "pixels, negative for the character height, positive for the cell height.\n"
    "\n"
    "Exit status: 0 written, 1 other failure, 2 bad option or year, 3 picture not\n"
    "readable, 4 output not writable.");

} // namespace

RenderCommandLine::RenderCommandLine()
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOptions({
        {QStringLiteral("layout"), QStringLiteral("Page layout: portrait (the default) or landscape."), QStringLiteral("LAYOUT")},
        {QStringLiteral("year"), QStringLiteral("The year, as typed in File > Anno."), QStringLiteral("TEXT")},
        {QStringLiteral("years"), QStringLiteral("One page for each year from FROM to TO; the output name holds %Y."),
         QStringLiteral("FROM-TO")},
        {QStringLiteral("picture"), QStringLiteral("Picture for the frame: BMP when its name ends in .bmp, else JPEG."),
         QStringLiteral("FILE")},
        {QStringLiteral("stretch"), QStringLiteral("Fit the picture to the frame (Adatta Immagine).")},
        {QStringLiteral("title-font"), QStringLiteral("Font of the year title."), QStringLiteral("FONT")},
        {QStringLiteral("title-colour"), QStringLiteral("Background of the year title."), QStringLiteral("COLOUR")},
        {QStringLiteral("month-font"), QStringLiteral("Font of the month names and grids."), QStringLiteral("FONT")},
        {QStringLiteral("names-colour"), QStringLiteral("Background of the month names."), QStringLiteral("COLOUR")},
        {QStringLiteral("grid-colour"), QStringLiteral("Background of the month grids."), QStringLiteral("COLOUR")},
        {QStringLiteral("background"), QStringLiteral("Base background of the page."), QStringLiteral("COLOUR")},
        {QStringLiteral("out"), QStringLiteral("Output file: BMP for .bmp, PNG for .png, else JPEG."), QStringLiteral("FILE")},
    });
}

RenderCommandLine::Request RenderCommandLine::parse(const QStringList &arguments)
{
    if (!m_parser.parse(arguments))
        badOption(m_parser.errorText());
    if (m_parser.isSet(QStringLiteral("help")))
        return Request::Help;
    if (m_parser.isSet(QStringLiteral("version")))
        return Request::Version;
    if (!m_parser.positionalArguments().isEmpty())
        badOption(QStringLiteral("unexpected argument '%1'").arg(m_parser.positionalArguments().first()));
    readOptions();
    return Request::Render;
}

QString RenderCommandLine::helpText() const
{
    // Qt names the program by the path it was started with; the usage line names it.
    QString text = m_parser.helpText();
    return text.replace(QCoreApplication::arguments().constFirst() + QLatin1String(" [options]"),
                        QCoreApplication::applicationName() + QLatin1String(" [options]"));
}

std::optional<QString> RenderCommandLine::single(const QString &name) const
{
    const QStringList values = m_parser.values(name);
    if (values.size() > 1)
        badOption(QStringLiteral("--%1 is given more than once").arg(name));
    if (values.isEmpty())
        return std::nullopt;
    return values.first();
}

template <typename T, typename Parse>
std::optional<T> RenderCommandLine::parsed(const QString &name, Parse parse) const
{
    const std::optional<QString> text = single(name);
    if (!text)
        return std::nullopt;
    try {
        return parse(*text);
    } catch (const Failure &failure) {
        badOption(QStringLiteral("--%1: %2").arg(name, failure.message()));
    }
}

void RenderCommandLine::readOptions()
{
    if (const std::optional<QString> layout = single(QStringLiteral("layout"))) {
        if (*layout == QLatin1String("landscape"))
            m_options.layout = RenderOptions::Layout::Landscape;
        else if (*layout != QLatin1String("portrait"))
            badOption(QStringLiteral("--layout: '%1' is neither portrait nor landscape").arg(*layout));
    }
    m_options.year = single(QStringLiteral("year"));
    m_options.years = parsed<YearRange>(QStringLiteral("years"), &YearRange::parse);
    m_options.picture = single(QStringLiteral("picture"));
    m_options.stretch = m_parser.isSet(QStringLiteral("stretch"));
    m_options.titleFont = parsed<TFont>(QStringLiteral("title-font"), &FontText::parse);
    m_options.titleColour = parsed<TColor>(QStringLiteral("title-colour"), &ColourText::parse);
    m_options.monthFont = parsed<TFont>(QStringLiteral("month-font"), &FontText::parse);
    m_options.namesColour = parsed<TColor>(QStringLiteral("names-colour"), &ColourText::parse);
    m_options.gridColour = parsed<TColor>(QStringLiteral("grid-colour"), &ColourText::parse);
    m_options.background = parsed<TColor>(QStringLiteral("background"), &ColourText::parse);

    const std::optional<QString> out = single(QStringLiteral("out"));
    if (!out || out->isEmpty())
        badOption(QStringLiteral("--out FILE is required"));
    m_options.out = *out;
    if (m_options.years && m_options.year)
        badOption(QStringLiteral("--year and --years exclude each other"));
    if (m_options.years && !m_options.out.contains(QLatin1String("%Y")))
        badOption(QStringLiteral("--years needs an output name holding %Y"));
}

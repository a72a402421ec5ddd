/*
 * Reads a font from comma-separated text: the face, the height, then styles and at most one colour
 * in any order. parse() asks styleOf() about each further word and leaves what is no style to
 * ColourText; a bad part ends the parse with a Failure.
 */
#include "FontText.h"
#include "QuotedExcerpt.h"

#include "ColourText.h"
#include "page/Failure.h"

#include <QStringList>
#include <cstdlib>

namespace FontText {

namespace {

constexpr int largestHeight = 999;

[[noreturn]] void refuse(const QString &text, const QString &why)
{
    throw Failure(QStringLiteral("'%1' is not a font (%2)").arg(QuotedExcerpt::of(text, 80), why));
}

// Gives 0 for a word that is no style. Case counts: "Bold" is not found here, is then tried as a
// colour and is refused.
int styleOf(const QString &word)
{
    if (word == QLatin1String("bold"))
        return TFont::Bold;
    if (word == QLatin1String("italic"))
        return TFont::Italic;
    if (word == QLatin1String("underline"))
        return TFont::Underline;
    if (word == QLatin1String("strikeout"))
        return TFont::StrikeOut;
    return 0;
}

} // namespace

TFont parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    TFont font;
    font.name = parts.value(0).trimmed();
    if (font.name.isEmpty() || parts.size() < 2)
        refuse(text, QStringLiteral("FACE,HEIGHT[,bold][,italic][,underline][,strikeout][,COLOUR]"));
    bool isNumber = false;
    // A height that is empty or not a number leaves isNumber false.
    font.height = parts.at(1).trimmed().toInt(&isNumber);
    if (!isNumber || font.height == 0 || std::abs(font.height) > largestHeight)
        refuse(text, QStringLiteral("the height is a whole number from -%1 to %1, not 0").arg(largestHeight));
    bool coloured = false;
    // For "Arial,-16,bold,navy" this sees "bold", which sets a style bit, then "navy", which
    // becomes the colour.
    for (const QString &part : parts.mid(2)) {
        const QString word = part.trimmed();
        if (const int style = styleOf(word)) {
            font.style |= style;
        } else if (!coloured) {
            font.colour = ColourText::parse(word);
            coloured = true;
        } else {
            // Reached by a second word that is no style, even if it names a valid colour.
            refuse(text, QStringLiteral("'%1' is neither a style nor the only colour").arg(QuotedExcerpt::of(word)));
        }
    }
    return font;
}

} // namespace FontText

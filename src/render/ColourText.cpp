/*
 * Turns typed text into a TColor, checking its form with two patterns before QColor converts it.
 */
#include "ColourText.h"
#include "QuotedExcerpt.h"

#include "page/Failure.h"

#include <QRegularExpression>

namespace ColourText {

TColor parse(const QString &text)
{
    static const QRegularExpression hexadecimal(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    // QColor also knows "transparent", which has no colour a page could show.
    const bool named = name.match(text).hasMatch() && text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) != 0
        && QColor::isValidColorName(text);
    // QColor would also read forms such as "#RGB" and "#AARRGGBB"; the six-digit pattern keeps
    // those out.
    if (!named && !hexadecimal.match(text).hasMatch())
        throw Failure(QStringLiteral("'%1' is not a colour (#RRGGBB or a colour name)").arg(QuotedExcerpt::of(text)));
    return TColor::fromRgb(QColor::fromString(text));
}

} // namespace ColourText

/*
 * Splits the text with a pattern, then checks the numbers it yields.
 */
#include "YearRange.h"
#include "QuotedExcerpt.h"

#include "page/Failure.h"

#include <QRegularExpression>

YearRange YearRange::parse(const QString &text)
{
    static const QRegularExpression fromTo(QStringLiteral("^([0-9]{1,4})(?:-([0-9]{1,4}))?$"));
    const QRegularExpressionMatch match = fromTo.match(text);
    const int from = match.captured(1).toInt();
    // "2024" gives 2024 to 2024. Without a match both are 0 and the check below throws; four
    // digits already cap them at 9999.
    const YearRange range{from, match.hasCaptured(2) ? match.captured(2).toInt() : from};
    if (!match.hasMatch() || range.from < 1 || range.from > range.to)
        throw Failure(QStringLiteral("'%1' is not a year or a range of years FROM-TO, from 1 to 9999").arg(QuotedExcerpt::of(text)));
    return range;
}

/*
 * Turns a weekday name into its number by its place in a list that starts with Monday.
 */
#include "WeekStartText.h"
#include "QuotedExcerpt.h"

#include "page/Failure.h"

#include <QStringList>

namespace WeekStartText {

int parse(const QString &text)
{
    static const QStringList names{QStringLiteral("monday"), QStringLiteral("tuesday"), QStringLiteral("wednesday"),
                                   QStringLiteral("thursday"), QStringLiteral("friday"), QStringLiteral("saturday"),
                                   QStringLiteral("sunday")};
    const qsizetype index = names.indexOf(text.toLower());
    if (index < 0)
        throw Failure(QStringLiteral("'%1' is not a weekday (monday, tuesday, ... sunday)").arg(QuotedExcerpt::of(text)));
    // Places count from 0: "Wednesday" is lowered, found at 2 and returned as 3.
    return int(index) + 1;
}

} // namespace WeekStartText

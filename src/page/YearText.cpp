// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearText.h"

#include "Failure.h"

#include <limits>

namespace YearText {

namespace {

[[noreturn]] void refuse(const QString &text)
{
    throw Failure(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Gives -1 for a character that is no digit in the base; only ASCII digits and letters count.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::int32_t toInteger(const QString &text)
{
    qsizetype i = 0;
    // Only leading spaces are skipped; a trailing one reaches the digit loop and is refused.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    int base = 10;
    // The sign comes before the prefix: "$7D0", "x7D0" and "0x7D0" all give 2000, and "-$10" gives
    // -16.
    if (i < text.size() && (text.at(i) == QLatin1Char('$') || text.at(i).toLower() == QLatin1Char('x'))) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == QLatin1Char('0') && text.at(i + 1).toLower() == QLatin1Char('x')) {
        base = 16;
        i += 2;
    }
    // Empty text, spaces alone, a lone sign and a bare prefix all end here.
    if (i == text.size())
        refuse(text);
    // The negative side reaches one further, to 2147483648, so "-2147483648" is accepted while
    // "2147483648" is refused.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text.at(i), base);
        if (digit < 0)
            refuse(text);
        value = value * base + digit;
        // Checking after each digit keeps the 64-bit value from overflowing, however long the text
        // is.
        if (value > limit)
            refuse(text);
    }
    return std::int32_t(negative ? -value : value);
}

} // namespace YearText

/*
 * Builds the excerpt one code point at a time, escaping each before its length is counted.
 */
#include "QuotedExcerpt.h"

#include <QList>
#include <QStringView>

namespace QuotedExcerpt {

namespace {

QString escaped(char32_t character)
{
    if (character == U'\\')
        return QStringLiteral("\\\\");
    if (QChar::isPrint(character) && !QChar::isSurrogate(character))
        return QString::fromUcs4(&character, 1);
    if (character < 0x100)
        return QStringLiteral("\\x%1").arg(uint(character), 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(uint(character), 4, 16, QLatin1Char('0'));
}

} // namespace

QString of(const QString &text, qsizetype maxLength)
{
    QString result;
    for (const char32_t character : QStringView(text).toUcs4()) {
        const QString shown = escaped(character);
        // An escape goes in whole or not at all; the added "…" may exceed maxLength by one.
        if (result.size() + shown.size() > maxLength)
            return result + QStringLiteral("…");
        result += shown;
    }
    return result;
}

} // namespace QuotedExcerpt

#include "QuotedExcerpt.h"

#include <QList>

namespace QuotedExcerpt {

QString of(const QString &text, qsizetype maxCharacters)
{
    const QList<uint> characters = text.toUcs4();
    const qsizetype shown = qMin(characters.size(), maxCharacters);
    QString result;
    for (qsizetype i = 0; i < shown; ++i) {
        const char32_t character = characters.at(i);
        if (character == U'\\')
            result += QLatin1String("\\\\");
        else if (QChar::isPrint(character) && !QChar::isSurrogate(character))
            result += QString::fromUcs4(&character, 1);
        else if (character < 0x100)
            result += QStringLiteral("\\x%1").arg(uint(character), 2, 16, QLatin1Char('0'));
        else
            result += QStringLiteral("\\u%1").arg(uint(character), 4, 16, QLatin1Char('0'));
    }
    if (shown < characters.size())
        result += QStringLiteral("…");
    return result;
}

} // namespace QuotedExcerpt

/*
 * Makes text and raw bytes fit to show in a one-line message: unprintable characters become
 * escapes, and long input is cut with an ellipsis. The functions go through their input character
 * by character and share one append step, which adds a piece whole or ends the result, so no
 * escape is cut in the middle.
 */
#include "QuotedExcerpt.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace QuotedExcerpt {

namespace {

QString escaped(char32_t character, bool doubleBackslash = true)
{
    if (character == U'\\' && doubleBackslash)
        return QStringLiteral("\\\\");
    if (QChar::isPrint(character) && !QChar::isSurrogate(character))
        return QString::fromUcs4(&character, 1);
    if (character < 0x100)
        return QStringLiteral("\\x%1").arg(uint(character), 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(uint(character), 4, 16, QLatin1Char('0'));
}

// Appends shown unless it would pass maxLength; false, with "…" appended, then.
bool append(QString &result, const QString &shown, qsizetype maxLength)
{
    // Lengths count UTF-16 units. The ellipsis comes on top, so a cut result can be maxLength + 1
    // long.
    if (result.size() + shown.size() > maxLength) {
        result += QStringLiteral("…");
        return false;
    }
    result += shown;
    return true;
}

// The length of the UTF-8 character starting at bytes[at], 0 when none starts there.
qsizetype utf8Length(const QByteArray &bytes, qsizetype at)
{
    const auto lead = uchar(bytes[at]);
    const qsizetype length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
        : lead >= 0xF0 && lead < 0xF5                                        ? 4
                                                                             : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    // Overlong forms, surrogates and values past U+10FFFF do not come back as these bytes.
    const QByteArray character = bytes.mid(at, length);
    // The lead byte only suggests a length; the round trip proves it. E2 82 41 suggests three
    // bytes but decodes to a replacement character, so it gives 0.
    return QString::fromUtf8(character).toUtf8() == character ? length : 0;
}

} // namespace

QString of(const QString &text, qsizetype maxLength)
{
    QString result;
    for (const char32_t character : QStringView(text).toUcs4()) {
        if (!append(result, escaped(character), maxLength))
            break;
    }
    return result;
}

QString ofBytes(const QByteArray &bytes, qsizetype maxLength)
{
    QString result;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = utf8Length(bytes, at);
        const QString shown = length == 0 ? QStringLiteral("\\x%1").arg(uint(uchar(bytes[at])), 2, 16, QLatin1Char('0'))
                                          : of(QString::fromUtf8(bytes.mid(at, length)), 12);
        if (!append(result, shown, maxLength))
            break;
        // An invalid byte has length 0 and must still move the loop on by one.
        at += std::max<qsizetype>(length, 1);
    }
    return result;
}

// Backslashes stay single here, so escapes already in the message are not escaped again.
QString safeLine(const QString &message, qsizetype maxLength)
{
    QString result;
    for (const char32_t character : QStringView(message).toUcs4()) {
        if (!append(result, escaped(character, false), maxLength))
            break;
    }
    return result;
}

} // namespace QuotedExcerpt

/*
 * Builds a HolidayCalendar from a text file of dates. read() checks the size, loads the bytes and
 * passes them to parse(), which cuts them at newlines, strips comments and gives each remaining
 * text to addLine(). The first bad line throws, so a caller never gets a calendar filled only in
 * part.
 */
#include "HolidayFile.h"

#include "FileIdentity.h"
#include "QuotedExcerpt.h"
#include "pictures/RegularFile.h"
#include "page/Failure.h"

#include <QRegularExpression>

namespace HolidayFile {

namespace {

// Adds the date a line holds (its text without comment and blanks), if any; false for
// a text that is neither a date nor empty.
bool addLine(const QString &text, HolidayCalendar &calendar)
{
    // The digit counts are fixed, so "2024-1-5" matches neither pattern and is refused.
    static const QRegularExpression fullDate(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    static const QRegularExpression yearlyDate(QStringLiteral("^([0-9]{2})-([0-9]{2})$"));
    if (text.isEmpty())
        return true;
    if (const QRegularExpressionMatch match = fullDate.match(text); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        // The pattern checks digits only: "2023-02-29" matches it but is no real day.
        if (!date.isValid())
            return false;
        calendar.addDate(date);
        return true;
    }
    // Month comes first, then day: "02-29" is taken and "02-30" refused.
    if (const QRegularExpressionMatch match = yearlyDate.match(text); match.hasMatch()) {
        const int month = match.captured(1).toInt();
        const int day = match.captured(2).toInt();
        // A leap year holds every day a year can have.
        if (!QDate::isValid(2000, month, day))
            return false;
        calendar.addYearly(month, day);
        return true;
    }
    return false;
}

QString shownName(const QString &fileName)
{
    return QuotedExcerpt::of(fileName, 200);
}

} // namespace

HolidayCalendar read(const QString &fileName)
{
    // A missing file has no identity and passes this test; the read below then fails and its
    // message gets the file's name.
    if (const std::optional<FileIdentity> identity = FileIdentity::of(fileName);
        identity && identity->regular && identity->size > maxFileBytes)
        throw Failure(QStringLiteral("'%1' is over %2 bytes, too large for a holiday file")
                          .arg(shownName(fileName))
                          .arg(maxFileBytes));
    // A named pipe or a device is refused before it is opened or read.
    QByteArray content;
    try {
        // The limit is given again because the file may have grown since its size was taken.
        content = RegularFile::read(fileName, maxFileBytes);
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("cannot read '%1': %2").arg(shownName(fileName), failure.message()));
    }
    return parse(content, fileName);
}

HolidayCalendar parse(const QByteArray &content, const QString &fileName)
{
    HolidayCalendar calendar;
    // Added before any line is read, so empty content still gives a calendar with Sundays.
    calendar.addSundays();
    qsizetype start = 0;
    for (int number = 1; start < content.size(); ++number) {
        qsizetype end = content.indexOf('\n', start);
        // The last line may lack its newline and then runs to the end of the content.
        if (end < 0)
            end = content.size();
        const QByteArrayView line(content.constData() + start, end - start);
        // Counts the raw bytes, comment included, before any of the line is decoded.
        if (line.size() > maxLineBytes)
            throw Failure(QStringLiteral("%1:%2: the line is over %3 bytes long, too long for a date")
                              .arg(shownName(fileName))
                              .arg(number)
                              .arg(maxLineBytes));
        // Keeps what stands before the first "#"; trimming also drops the "\r" of a Windows line
        // end, so "12-25 # x\r" becomes "12-25".
        const QString text = QString::fromUtf8(line).section(QLatin1Char('#'), 0, 0).trimmed();
        if (!addLine(text, calendar))
            throw Failure(QStringLiteral("%1:%2: '%3' is not a date (YYYY-MM-DD or MM-DD)")
                              .arg(shownName(fileName))
                              .arg(number)
                              .arg(QuotedExcerpt::of(text)));
        // After "12-25\n" start is 6, the content's size, and the loop ends without an extra empty
        // line.
        start = end + 1;
    }
    return calendar;
}

} // namespace HolidayFile

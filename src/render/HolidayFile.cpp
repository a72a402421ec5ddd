#include "HolidayFile.h"

#include "page/Failure.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace HolidayFile {

namespace {

// Adds the date a line holds (its text without comment and blanks), if any; false for
// a text that is neither a date nor empty.
bool addLine(const QString &text, HolidayCalendar &calendar)
{
    static const QRegularExpression fullDate(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    static const QRegularExpression yearlyDate(QStringLiteral("^([0-9]{2})-([0-9]{2})$"));
    if (text.isEmpty())
        return true;
    if (const QRegularExpressionMatch match = fullDate.match(text); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        if (!date.isValid())
            return false;
        calendar.addDate(date);
        return true;
    }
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

} // namespace

HolidayCalendar read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure(QStringLiteral("cannot read '%1': %2").arg(fileName, file.errorString()));
    HolidayCalendar calendar;
    calendar.addSundays();
    QTextStream stream(&file);
    QString line;
    for (int number = 1; stream.readLineInto(&line); ++number) {
        const QString text = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!addLine(text, calendar))
            throw Failure(QStringLiteral("%1:%2: '%3' is not a date (YYYY-MM-DD or MM-DD)")
                              .arg(fileName)
                              .arg(number)
                              .arg(text));
    }
    if (file.error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("cannot read '%1': %2").arg(fileName, file.errorString()));
    return calendar;
}

} // namespace HolidayFile

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/monthgrid/HolidayCalendar.h"

#include <QByteArray>
#include <QString>

// A file of holidays for the grids: one date a line, YYYY-MM-DD for that day only or
// MM-DD for that day of every year; blanks round a date, blank lines and anything from
// a "#" to the end of the line are ignored. The calendar it gives marks Sundays too, as
// every wall calendar does. A file that cannot be read, one that is not a regular
// file, one larger than maxFileBytes or with a line longer than maxLineBytes, or a line
// that is not such a date, fails with a Failure naming the file (and the line); a bad
// line is quoted by a short excerpt with its control characters escaped.
namespace HolidayFile {

// A holiday file is small: one date a line for a hundred years of every day still fits.
constexpr qsizetype maxFileBytes = 1024 * 1024;
constexpr qsizetype maxLineBytes = 1000;

HolidayCalendar read(const QString &fileName);

// The calendar that content, read from the file fileName, gives.
HolidayCalendar parse(const QByteArray &content, const QString &fileName);

} // namespace HolidayFile

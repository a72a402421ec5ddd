#pragma once

#include "page/monthgrid/HolidayCalendar.h"

#include <QString>

// A file of holidays for the grids: one date a line, YYYY-MM-DD for that day only or
// MM-DD for that day of every year; blanks round a date, blank lines and anything from
// a "#" to the end of the line are ignored. The calendar it gives marks Sundays too, as
// every wall calendar does. A file that cannot be read, or a line that is not such a
// date, fails with a Failure naming the file (and the line).
namespace HolidayFile {

HolidayCalendar read(const QString &fileName);

} // namespace HolidayFile

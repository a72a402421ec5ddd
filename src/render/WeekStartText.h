// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A week start typed on the command line: an English weekday name, "monday" …
// "sunday" in any case, as the grids' StartOfWeek: 1 Monday … 7 Sunday. Anything else
// fails with a Failure naming the text.
namespace WeekStartText {

int parse(const QString &text);

} // namespace WeekStartText

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/TColor.h"

#include <QString>

// A colour typed on the command line: "#RRGGBB" or an SVG colour name such as "navy"
// or "lightsteelblue" (any case). The colour dialog gives plain RGB colours only, and
// so does this. Anything else fails with a Failure naming the text.
namespace ColourText {

TColor parse(const QString &text);

} // namespace ColourText

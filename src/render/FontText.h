// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/TFont.h"

#include <QString>

// A font typed on the command line, as the font dialog would give it:
// "FACE,HEIGHT[,bold][,italic][,underline][,strikeout][,COLOUR]". HEIGHT is in pixels
// with its sign: negative for the character height, positive for the cell height; its
// size is at most 999. COLOUR follows ColourText; without one the font takes the
// desktop's window text colour, as the dialog starts with. Fails with a Failure.
namespace FontText {

TFont parse(const QString &text);

} // namespace FontText

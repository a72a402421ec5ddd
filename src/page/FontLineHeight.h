// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;

// The height of one line of text in a font, measured as the height of the text "W": the
// height of a panel's caption band and the distance between a label's lines alike.
int fontLineHeight(const QFont &font);

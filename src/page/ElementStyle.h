// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TColor.h"
#include "TFont.h"

class QWidget;

// Colour and font of a page element. They live in the widget's palette (Window for the
// colour, WindowText for the font colour) and font, so an element that was never given
// its own follows its parent through Qt's inheritance; giving it one stops that for good.
// Desktop colours resolve against the standard light set inside a page (below a widget
// given to useStandardDesktopColours), and against the desktop's scheme elsewhere, where
// they follow each change of the scheme.
namespace ElementStyle {

// The widget and everything in it draw with the standard desktop colours, whatever the
// desktop's scheme, now and after any change of it.
void useStandardDesktopColours(QWidget &root);

void setColour(QWidget &element, TColor colour);
void setFont(QWidget &element, const TFont &font);

// The element's own value, or the one it inherits.
TColor colour(const QWidget &element);
TFont font(const QWidget &element);

bool hasOwnColour(const QWidget &element);
bool hasOwnFont(const QWidget &element);

} // namespace ElementStyle

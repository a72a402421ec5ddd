#pragma once

#include "TColor.h"
#include "TFont.h"

class QWidget;

// Colour and font of a page element. They live in the widget's palette (Window for the
// colour, WindowText for the font colour) and font, so an element that was never given
// its own follows its parent through Qt's inheritance; giving it one stops that for good.
namespace ElementStyle {

void setColour(QWidget &element, TColor colour);
void setFont(QWidget &element, const TFont &font);

// The element's own value, or the one it inherits.
TColor colour(const QWidget &element);
TFont font(const QWidget &element);

bool hasOwnColour(const QWidget &element);
bool hasOwnFont(const QWidget &element);

} // namespace ElementStyle

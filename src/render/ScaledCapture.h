#pragma once

#include <QImage>

class PageView;

// The page picture of a client area at a print resolution: the elements draw themselves
// anew at dotsPerInch / 96 of their size, with the layout they have at 96 (positions,
// line breaks, label sizes), so text, lines and edges are sharp at that resolution and
// the picture comes from its own pixels. At 96 it is the program's own capture. The
// picture records its resolution.
namespace ScaledCapture {

QImage capture(const PageView &view, int dotsPerInch);

} // namespace ScaledCapture

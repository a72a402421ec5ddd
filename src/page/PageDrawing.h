#pragma once

class PageView;
class QImage;
class QPainter;

// A client area drawn by its elements onto any painter, at the painter's scale: each
// element draws itself, clipped to its rectangle, then its visible children in creation
// order, as QWidget::render draws them. QWidget::render itself is not used: drawing into
// a PDF through it, QPainter::restore applies the widget's offset a second time to the
// clip it brings back, and everything after the first clipped grid cell is lost.
namespace PageDrawing {

// Draws the client area at (0, 0), the window colour beyond the page, clipped to the
// client area. frameStandIn, when given, is drawn in place of the frame picture's own
// pixels, where they would go (see PictureBox::paintStandIn).
void draw(QPainter &painter, const PageView &view, const QImage *frameStandIn = nullptr);

} // namespace PageDrawing

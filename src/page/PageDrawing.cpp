/*
 * Draws a page view's client area onto any painter by walking the widget tree. The background is
 * filled and clipped first; then each element, starting with the page, shifts the painter to its
 * own position, narrows the clip, paints itself and recurses into its children. Painter state is
 * saved and restored around each element, so siblings do not inherit its offset or clip.
 */
#include "PageDrawing.h"

#include "Page.h"
#include "PageLabel.h"
#include "PagePanel.h"
#include "PageView.h"
#include "PictureBox.h"
#include "monthgrid/Ccalendr.h"

#include <QPainter>

namespace PageDrawing {

namespace {

void paintOwnContent(QPainter &painter, const QWidget &element, const Page &page, const QImage *frameStandIn)
{
    if (const auto *panel = qobject_cast<const PagePanel *>(&element))
        panel->paint(painter);
    else if (const auto *label = qobject_cast<const PageLabel *>(&element))
        label->paint(painter);
    else if (const auto *picture = qobject_cast<const PictureBox *>(&element)) {
        if (frameStandIn && picture == &page.Image1())
            picture->paintStandIn(painter, *frameStandIn);
        else
            picture->paint(painter);
    } else if (const auto *grid = qobject_cast<const TCCalendar *>(&element))
        grid->paint(painter);
    else if (&element == &page)
        page.paint(painter);
}

void paintElement(QPainter &painter, const QWidget &element, const Page &page, const QImage *frameStandIn)
{
    painter.save();
    painter.translate(element.pos());
    painter.setClipRect(element.rect(), Qt::IntersectClip);
    paintOwnContent(painter, element, page, frameStandIn);
    for (const QObject *child : element.children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // isHidden() is true only for a widget hidden itself, so children are drawn even while the
        // window is not on screen.
        if (widget && !widget->isHidden())
            paintElement(painter, *widget, page, frameStandIn);
    }
    painter.restore();
}

} // namespace

void draw(QPainter &painter, const PageView &view, const QImage *frameStandIn)
{
    const QRect client(QPoint(), view.viewport()->size());
    const Page &page = view.page();
    painter.fillRect(client, page.palette().color(QPalette::Window));
    painter.setClipRect(client);
    paintElement(painter, page, page, frameStandIn);
}

} // namespace PageDrawing

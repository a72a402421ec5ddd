// SPDX-License-Identifier: GPL-3.0-or-later
#include "PicturePreviewWindow.h"

#include "PictureFitView.h"
#include "desktop/FramedPlacement.h"
#include "desktop/WindowFrame.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// Centred on the screen with its frame, and moved into the screen's available area
// as far as it fits there, title bar first.
FramedPlacement::Rule centredInside(const QScreen *screen)
{
    return [centred = FramedPlacement::centredOn(screen), screen](const QSize &framed) {
        const QRect available = screen->availableGeometry();
        QPoint corner = centred(framed);
        corner.setX(std::max(std::min(corner.x(), available.right() + 1 - framed.width()), available.left()));
        corner.setY(std::max(std::min(corner.y(), available.bottom() + 1 - framed.height()), available.top()));
        return corner;
    };
}

} // namespace

PicturePreviewWindow::PicturePreviewWindow(const QImage &picture, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_picture(picture)
{
    setWindowTitle(QStringLiteral("Preview"));
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // A picture larger than the screen's available area, frame and margin taken off,
    // is shown scaled down to fit it, proportions kept.
    const auto fit = [screen, size = picture.size()](const QMargins &frame) {
        const QMargins margins(Margin, Margin, Margin, Margin);
        QRect room = QRect(QPoint(), screen->availableGeometry().size()).marginsRemoved(frame + margins);
        room.setSize(room.size().expandedTo(QSize(1, 1)));
        return PictureFitView::placement(size, room).size().grownBy(margins);
    };
    resize(fit(WindowFrame::expected(*this)));
    new FramedPlacement(this, centredInside(screen), fit);
}

void PicturePreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect().adjusted(Margin, Margin, -Margin, -Margin), m_picture);
}

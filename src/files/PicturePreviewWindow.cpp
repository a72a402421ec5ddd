#include "PicturePreviewWindow.h"

#include "desktop/FramedPlacement.h"

#include <QGuiApplication>
#include <QPainter>

PicturePreviewWindow::PicturePreviewWindow(const QImage &picture, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_picture(picture)
{
    setWindowTitle(QStringLiteral("Preview"));
    resize(picture.size() + QSize(2 * Margin, 2 * Margin));
    // Centred on the screen with its frame.
    new FramedPlacement(this, FramedPlacement::centredOn(parent ? parent->screen() : QGuiApplication::primaryScreen()));
}

void PicturePreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect().adjusted(Margin, Margin, -Margin, -Margin), m_picture);
}

#include "PicturePreviewWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

PicturePreviewWindow::PicturePreviewWindow(const QImage &picture, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_picture(picture)
{
    setWindowTitle(QStringLiteral("Preview"));
    resize(picture.size() + QSize(2 * Margin, 2 * Margin));
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void PicturePreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect().adjusted(Margin, Margin, -Margin, -Margin), m_picture);
}

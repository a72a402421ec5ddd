/*
 * Draws a picture, or a reduced copy of it, where the full-size picture would go. setPicture
 * stores the image and the original size separately; paintEvent places by that size and stretches
 * the image into the resulting rectangle.
 */
#include "PictureFitView.h"

#include <QPainter>

PictureFitView::PictureFitView(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void PictureFitView::setPicture(const QImage &shown, QSize size)
{
    m_picture = shown;
    m_size = size;
    update();
}

QRect PictureFitView::placement(const QSize &picture, const QRect &area)
{
    if (picture.width() <= area.width() && picture.height() <= area.height()) {
        const QPoint offset((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2);
        return QRect(area.topLeft() + offset, picture);
    }
    // The side that overflows more decides, so the other one fits too; the product
    // compares the two ratios exactly.
    const bool widthRatioIsSmaller =
        qint64(area.width()) * picture.height() <= qint64(area.height()) * picture.width();
    // A 360x200 picture in a 180x150 area compares 180*200 = 36000 with 150*360 = 54000, so the
    // width decides and the height becomes 200*180/360 = 100. Division rounds down, so the result
    // never outgrows the area.
    if (widthRatioIsSmaller) {
        const int height = int(qint64(picture.height()) * area.width() / picture.width());
        return QRect(area.topLeft(), QSize(area.width(), height));
    }
    const int width = int(qint64(picture.width()) * area.height() / picture.height());
    return QRect(area.topLeft(), QSize(width, area.height()));
}

void PictureFitView::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    if (m_picture.isNull()) {
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("(None)"));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placement(m_size, area), m_picture);
}

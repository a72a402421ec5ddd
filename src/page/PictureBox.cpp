#include "PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    prepareShownPixels();
}

void PictureBox::clearPicture()
{
    setPicture(QImage());
}

void PictureBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    prepareShownPixels();
}

QRect PictureBox::destination() const
{
    if (m_stretch)
        return rect();
    const QSize own = m_picture.size();
    return QRect(QPoint((width() - own.width()) / 2, (height() - own.height()) / 2), own);
}

void PictureBox::prepareShownPixels()
{
    m_shown = QImage();
    if (!m_picture.isNull() && !size().isEmpty()) {
        const QRect target = destination();
        if (m_stretch) {
            m_shown = m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            m_shownAt = target.topLeft();
        } else {
            const QRect visible = target.intersected(rect());
            m_shown = m_picture.copy(visible.translated(-target.topLeft()));
            m_shownAt = visible.topLeft();
        }
        m_shown.convertTo(QImage::Format_RGB32);
    }
    update();
}

void PictureBox::paint(QPainter &painter) const
{
    if (m_shown.isNull())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(m_shownAt, m_shown);
    painter.restore();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    prepareShownPixels();
}

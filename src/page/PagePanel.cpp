#include "PagePanel.h"

#include "FontLineHeight.h"

#include <QPainter>

PagePanel::PagePanel(QWidget *parent) : QWidget(parent) {}

void PagePanel::setBevelOuter(Bevel bevel)
{
    m_bevel = bevel;
    update();
}

void PagePanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

QRect PagePanel::innerRect() const
{
    return m_bevel == Bevel::Raised ? rect().adjusted(1, 1, -1, -1) : rect();
}

QRect PagePanel::captionBand() const
{
    const int lineHeight = fontLineHeight(font());
    const QRect inner = innerRect();
    return QRect(inner.left(), (height() - lineHeight) / 2, inner.width(), lineHeight);
}

void PagePanel::paint(QPainter &painter) const
{
    const QColor colour = palette().color(QPalette::Window);
    painter.fillRect(rect(), colour);
    if (m_bevel == Bevel::Raised) {
        const int w = width(), h = height();
        painter.fillRect(0, 0, w - 1, 1, palette().color(QPalette::Light));
        painter.fillRect(0, 0, 1, h - 1, palette().color(QPalette::Light));
        painter.fillRect(w - 1, 0, 1, h, palette().color(QPalette::Dark));
        painter.fillRect(0, h - 1, w, 1, palette().color(QPalette::Dark));
    }
    painter.fillRect(innerRect(), colour);
    if (m_caption.isEmpty())
        return;
    const QRect band = captionBand();
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    painter.restore();
}

void PagePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

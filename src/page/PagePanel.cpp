// SPDX-License-Identifier: GPL-3.0-or-later
#include "PagePanel.h"

#include "FontLineHeight.h"
#include "PictureBox.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

// Draws a flat or raised panel with a caption across its middle, leaving out the letters that the
// pictures of its child boxes hide. The setters store a value and ask for a repaint. paintEvent
// opens a painter on the widget and hands it to paint, which accepts other painters too and works
// out the bevel, caption band and covered area afresh from the current size, font and boxes.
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

// The part of the panel that its boxes' pictures paint over.
QRect PagePanel::coveredByPicture() const
{
    QRect covered;
    for (const PictureBox *box : findChildren<const PictureBox *>(Qt::FindDirectChildrenOnly)) {
        // isHidden is true only for a box that was itself hidden, so a panel painted before its
        // window is shown still counts its boxes.
        if (!box->isHidden() && box->hasPicture())
            covered |= box->destination().intersected(box->rect()).translated(box->pos());
    }
    return covered;
}

QRect PagePanel::captionBand() const
{
    const int lineHeight = fontLineHeight(font());
    const QRect inner = innerRect();
    // Centred on the full height, bevel included: a panel 40 high with a line of 15 starts its
    // band at 12, the half pixel being dropped. A line taller than the panel gives a negative top.
    return QRect(inner.left(), (height() - lineHeight) / 2, inner.width(), lineHeight);
}

void PagePanel::paint(QPainter &painter) const
{
    const QColor colour = palette().color(QPalette::Window);
    painter.fillRect(rect(), colour);
    if (m_bevel == Bevel::Raised) {
        const int w = width(), h = height();
        // The light edges stop one pixel short, which leaves the top right and bottom left corners
        // to the dark edges.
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
    // Intersecting keeps a clip the caller has already set; the caption can only narrow it.
    painter.setClipRect(band, Qt::IntersectClip);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect covered = coveredByPicture();
    if (covered.isEmpty())
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    else
        drawUncoveredLetters(painter, band, covered);
    painter.restore();
}

// The caption laid out as drawText lays it out, centred at the top of the band; each
// glyph whose box lies inside the covered part is left out.
void PagePanel::drawUncoveredLetters(QPainter &painter, const QRect &band, const QRect &covered) const
{
    QTextLayout layout(m_caption, font(), painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    const QPointF origin(band.left() + (band.width() - line.naturalTextWidth()) / 2, band.top());
    for (QGlyphRun run : line.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> keptIndexes;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            // The glyph's box is relative to its own baseline point, so both the run position and
            // the line's origin are added to compare it with the covered part in panel
            // coordinates.
            const QRectF glyph = run.rawFont().boundingRect(indexes[i]).translated(origin + positions[i]);
            // A letter that is only partly covered stays.
            if (!QRectF(covered).contains(glyph)) {
                keptIndexes.append(indexes[i]);
                keptPositions.append(positions[i]);
            }
        }
        if (keptIndexes.isEmpty())
            continue;
        // Indexes and positions are matched by place, so both lists are replaced together; the
        // positions stay without the origin, which drawGlyphRun adds.
        run.setGlyphIndexes(keptIndexes);
        run.setPositions(keptPositions);
        painter.drawGlyphRun(origin, run);
    }
}

void PagePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

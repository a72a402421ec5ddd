#pragma once

#include <QImage>
#include <QWidget>

// A picture box: its picture at its own size centred in the box (cut where it is larger),
// or stretched to the whole box, each box pixel taking one picture pixel. With no picture
// it draws nothing and its parent shows through, as it does through a picture's
// transparent parts. Drawn larger than 1:1 or onto paper, it draws from the picture's
// own pixels.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    void clearPicture();
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }

    void paint(QPainter &painter) const;
    // Draws standIn, whole, where the picture goes on a target that is not the screen,
    // clipped to the box: a PDF to be finished draws a cheap placeholder there, which
    // the picture's own file data then replaces. Nothing without a picture.
    void paintStandIn(QPainter &painter, const QImage &standIn) const;

    // Where the picture lands in the box.
    QRect destination() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void prepareShownPixels();
    void paintFullResolution(QPainter &painter) const;
    void paintWhole(QPainter &painter, const QImage &picture) const;

    QImage m_picture;
    bool m_stretch = false;
    // The part of the picture the box shows, already scaled to the box when stretched
    // and converted for drawing, so a repaint costs the same whatever the picture's size.
    QImage m_shown;
    QPoint m_shownAt;
};

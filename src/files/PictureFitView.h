#pragma once

#include <QFrame>
#include <QImage>

// The picture area of a preview pane: a picture that fits is drawn at its own size,
// centred; a larger one is scaled down, keeping its proportions, by whichever of the
// width and height ratios is smaller, so all of it shows, from the top-left corner.
// Without a picture the area reads "(None)".
class PictureFitView : public QFrame
{
    Q_OBJECT

public:
    explicit PictureFitView(QWidget *parent = nullptr);

    // shown, of the picture's size or reduced from it, is drawn where a picture of that
    // size goes.
    void setPicture(const QImage &shown, QSize size);
    const QImage &picture() const { return m_picture; }

    // Where the picture is drawn inside an area of the given rectangle.
    static QRect placement(const QSize &picture, const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QSize m_size;
};

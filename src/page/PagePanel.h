#pragma once

#include <QString>
#include <QWidget>

// A panel of the page: filled with its colour, an optional raised one-pixel bevel, and a
// caption centred in a band one line high in the middle of the panel.
class PagePanel : public QWidget
{
    Q_OBJECT

public:
    enum class Bevel { None, Raised };

    explicit PagePanel(QWidget *parent = nullptr);

    void setBevelOuter(Bevel bevel);
    Bevel bevelOuter() const { return m_bevel; }
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

    // The rows of the caption band: it starts at (H - h) / 2, h being the height of "W".
    QRect captionBand() const;

    void paint(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect innerRect() const;

    Bevel m_bevel = Bevel::None;
    QString m_caption;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// A panel of the page: filled with its colour, an optional raised one-pixel bevel, and a
// caption centred in a band one line high in the middle of the panel. A picture that a
// picture box of the panel shows hides the caption's letters it covers whole: they are
// not drawn at all, so a PDF page holds no text under its photo.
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
    QRect coveredByPicture() const;
    void drawUncoveredLetters(QPainter &painter, const QRect &band, const QRect &covered) const;

    Bevel m_bevel = Bevel::None;
    QString m_caption;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "page/PagePanel.h"
#include "page/PictureBox.h"

#include <QPainter>

namespace {

QImage painted(const PagePanel &panel, const PictureBox &box)
{
    QImage image(panel.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    panel.paint(painter);
    painter.translate(box.pos());
    box.paint(painter);
    return image;
}

} // namespace

// A panel's caption under the picture of one of its picture boxes: the letters the
// picture covers whole are left out, and the page looks as it did with the whole caption
// drawn under the picture.
class TestPagePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionUnderPicture_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("picture covering the whole caption") << QRect(0, 0, 420, 280) << QSize(420, 280);
        QTest::newRow("small picture in the caption's middle") << QRect(0, 0, 420, 280) << QSize(40, 30);
        QTest::newRow("thin picture across the caption") << QRect(0, 0, 420, 280) << QSize(300, 4);
        QTest::newRow("picture clear of the caption") << QRect(4, 4, 30, 30) << QSize(30, 30);
    }

    void captionUnderPicture()
    {
        QFETCH(QRect, box);
        QFETCH(QSize, picture);
        PagePanel panel;
        panel.resize(420, 280);
        panel.setCaption(QStringLiteral("Inserisci Immagine"));
        auto *pictureBox = new PictureBox(&panel);
        pictureBox->setGeometry(box);
        QImage pixels(picture, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        pictureBox->setPicture(pixels);

        const QImage drawn = painted(panel, *pictureBox);
        // The whole caption, as a panel draws it without a picture, with the picture over it.
        pictureBox->hide();
        const QImage whole = painted(panel, *pictureBox);
        QCOMPARE(drawn, whole);
    }
};

ALMAVERA_TEST_MAIN(TestPagePanel)
#include "tst_pagepanel.moc"

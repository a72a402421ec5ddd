/*
 * Paints a picture with a differently coloured block in each corner and wraps such pictures as
 * pages for printing.
 */
#include "TestPagePicture.h"

#include <QPainter>

QImage TestPagePicture::make(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(ground());
    QPainter painter(&picture);
    // Division rounds down: 40 x 30 gives blocks of 10 x 7.
    const int w = size.width() / 4;
    const int h = size.height() / 4;
    painter.fillRect(0, 0, w, h, topLeft());
    painter.fillRect(size.width() - w, 0, w, h, topRight());
    painter.fillRect(0, size.height() - h, w, h, bottomLeft());
    painter.fillRect(size.width() - w, size.height() - h, w, h, bottomRight());
    return picture;
}

PrintablePage TestPagePicture::printable(const QImage &picture)
{
    // The lambda holds its own QImage, so the page can outlive the caller's picture.
    return {picture.size(), [picture](QPainter &painter) { painter.drawImage(QPoint(), picture); }, std::nullopt};
}

#pragma once

#include "print/PrintablePage.h"

#include <QColor>
#include <QImage>

// A page picture whose printed copy can be recognised: a grey ground with a block of
// its own colour in each corner, each block a quarter of the width and height.
class TestPagePicture
{
public:
    static QImage make(QSize size);
    // A page of the picture's size that draws the picture, as print jobs take pages.
    static PrintablePage printable(const QImage &picture);

    static QColor ground() { return QColor(0x80, 0x80, 0x80); }
    static QColor topLeft() { return QColor(0xff, 0, 0); }
    static QColor topRight() { return QColor(0, 0xc0, 0); }
    static QColor bottomLeft() { return QColor(0, 0, 0xff); }
    static QColor bottomRight() { return QColor(0xff, 0xff, 0); }
};

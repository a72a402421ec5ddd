// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

// A photograph smaller than either layout's frame, so that its own size and stretched
// to the frame differ, with a colour that changes at every pixel.
namespace SmallPhoto {

inline QImage picture()
{
    QImage picture(300, 200, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 255 / 299, y * 255 / 199, 128));
    return picture;
}

} // namespace SmallPhoto

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CameraLikePicture.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

// Fills each pixel from smooth sine and cosine gradients over its relative position, plus one
// noise value shared by its three channels. The generator's fixed seed makes calls with the same
// size give the same pixels.
QImage cameraLikePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    QRandomGenerator grain(2009);
    for (int y = 0; y < height; ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            // bounded(13) gives 0 … 12, so the grain runs from -6 to 6.
            const int noise = int(grain.bounded(13)) - 6;
            const double sky = 0.5 + 0.5 * std::sin(6.0 * u + 2.0 * v);
            line[3 * x] = uchar(std::clamp(int(200 * sky * (1 - v) + 40 + noise), 0, 255));
            line[3 * x + 1] = uchar(std::clamp(int(150 * v + 60 * std::cos(9.0 * u * v) + 50 + noise), 0, 255));
            line[3 * x + 2] = uchar(std::clamp(int(220 * (1 - v) * sky + 20 + noise), 0, 255));
        }
    }
    return picture;
}

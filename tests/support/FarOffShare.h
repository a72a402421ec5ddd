#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// The share of pixels of two pictures of one size whose colour differs by more than a
// third of the range in a channel: how much of a rasterised page is plainly wrong.
inline double farOffShare(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 far = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            far += std::max({std::abs(qRed(p[column]) - qRed(q[column])), std::abs(qGreen(p[column]) - qGreen(q[column])),
                             std::abs(qBlue(p[column]) - qBlue(q[column]))})
                > 85;
    }
    return double(far) / (qint64(x.width()) * x.height());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/PageWindow.h"
#include "page/PageView.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>

// What the X server shows of a page window's client area, and how it differs from a
// page picture.
namespace ScreenGrab {

// The screen inside rect, in screen coordinates, cut to the screen.
inline QImage screenPart(const QRect &rect)
{
    const QRect onScreen = rect & QGuiApplication::primaryScreen()->geometry();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The client area's rectangle on the screen, whether or not all of it lies on it.
inline QRect clientArea(const PageWindow &window)
{
    const QWidget *viewport = window.view().viewport();
    return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
}

// Empty when both are the same picture; otherwise how many pixels differ and the first.
inline QString mismatch(const QImage &screen, const QImage &picture)
{
    if (screen.size() != picture.size())
        return QStringLiteral("size %1x%2 against %3x%4")
            .arg(screen.width()).arg(screen.height()).arg(picture.width()).arg(picture.height());
    const QImage a = screen.convertToFormat(QImage::Format_RGB32);
    const QImage b = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y) | 0xff000000u;
            const QRgb pb = b.pixel(x, y) | 0xff000000u;
            if (pa == pb)
                continue;
            if (count++ == 0)
                first = QStringLiteral(", first at (%1, %2): %3 against %4")
                            .arg(x).arg(y).arg(pa, 8, 16, QLatin1Char('0')).arg(pb, 8, 16, QLatin1Char('0'));
        }
    }
    return count ? QString::number(count) + QStringLiteral(" pixels differ") + first : QString();
}

} // namespace ScreenGrab

#pragma once

#include "print/PdfJpegPicture.h"

#include <QSize>
#include <functional>
#include <optional>

class QPainter;

// A page window's client area as a print job puts it on paper: its size in the
// window's pixels, and its elements drawn anew onto a painter at the painter's scale,
// so that text, lines and the picture are as sharp as the printer draws them. When the
// frame's picture is a JPEG whose own data goes into the job, the drawing puts that
// picture's placeholder where it lies (PdfJpegPicture).
struct PrintablePage
{
    QSize size;
    std::function<void(QPainter &)> draw;
    std::optional<PdfJpegPicture> photo;
};

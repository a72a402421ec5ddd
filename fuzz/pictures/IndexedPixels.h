#pragma once

#include <QImage>

// Whether every pixel of an Indexed8 picture names an entry of its colour table.
// Not instrumented: its comparisons would cost the fuzzer more than the reader's own
// and guide it nowhere.
__attribute__((no_sanitize("coverage"))) inline bool indexesWithinTable(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] >= picture.colorCount())
                return false;
    }
    return true;
}

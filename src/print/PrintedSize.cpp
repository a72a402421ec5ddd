// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintedSize.h"

#include "print/MulDiv.h"

// Turns a picture's size into printer pixels; picture height and pixelsPerInch must not be zero,
// since both serve as divisors.
QSize printedSize(QSize picture, PrintScale scale, QSize printableArea, int printerDpiX,
                  int printerDpiY, int pixelsPerInch)
{
    const int w = picture.width();
    const int h = picture.height();
    switch (scale) {
    case PrintScale::poProportional:
        return {MulDiv(w, printerDpiX, pixelsPerInch), MulDiv(h, printerDpiY, pixelsPerInch)};
    case PrintScale::poPrintToFit: {
        // A picture of 800x600 on 4800x6800 would be 9066 wide at full height, so the width
        // decides: 4800x3600.
        const int heightFillingWidth = MulDiv(w, printableArea.height(), h);
        if (heightFillingWidth < printableArea.width())
            return {heightFillingWidth, printableArea.height()};
        return {printableArea.width(), MulDiv(h, printableArea.width(), w)};
    }
    case PrintScale::poNone:
        break;
    }
    return picture;
}

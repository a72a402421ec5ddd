// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrintScale.h"

#include <QSize>

// The size in printer pixels that a picture is stretched to on the printed page, which
// holds it at the top-left corner of the printable area. printerDpiX and printerDpiY
// are the printer's logical resolutions, pixelsPerInch the window's.
QSize printedSize(QSize picture, PrintScale scale, QSize printableArea, int printerDpiX,
                  int printerDpiY, int pixelsPerInch);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FourComponentJpeg.h"

#include "SmallJpeg.h"

QByteArray fourComponentJpeg(J_COLOR_SPACE stored)
{
    static const unsigned char row[4 * 4] = {0, 80, 160, 0, 200, 40, 0, 10, 0, 0, 0, 255, 30, 30, 30, 30};
    return smallJpeg(4, 3, 4, JCS_CMYK, row, [stored](jpeg_compress_struct &encoder) {
        jpeg_set_colorspace(&encoder, stored);
    });
}

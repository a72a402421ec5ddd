// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdio>
#include <jpeglib.h>

// A 4 x 3 four-component JPEG, stored as CMYK or as YCCK: Qt reads both, the program
// refuses both.
QByteArray fourComponentJpeg(J_COLOR_SPACE stored = JCS_CMYK);

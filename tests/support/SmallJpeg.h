// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdio>
#include <functional>
#include <jpeglib.h>

// A small JPEG that libjpeg encodes in memory: every row the same, of width samples of
// components each, given as in; configure sets what the fixture needs beyond libjpeg's
// defaults (stored colour space, progression) before encoding starts.
QByteArray smallJpeg(int width, int height, int components, J_COLOR_SPACE in, const unsigned char *row,
                     const std::function<void(jpeg_compress_struct &)> &configure = {});

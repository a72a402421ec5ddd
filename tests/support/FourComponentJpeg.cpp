// SPDX-License-Identifier: GPL-3.0-or-later
#include "FourComponentJpeg.h"

#include <cstdlib>

QByteArray fourComponentJpeg(J_COLOR_SPACE stored)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&encoder, &output, &outputSize);
    encoder.image_width = 4;
    encoder.image_height = 3;
    encoder.input_components = 4;
    encoder.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&encoder);
    jpeg_set_colorspace(&encoder, stored);
    jpeg_start_compress(&encoder, TRUE);
    unsigned char row[4 * 4] = {0, 80, 160, 0, 200, 40, 0, 10, 0, 0, 0, 255, 30, 30, 30, 30};
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    const QByteArray jpeg(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    std::free(output);
    return jpeg;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallJpeg.h"

#include <cstdlib>

QByteArray smallJpeg(int width, int height, int components, J_COLOR_SPACE in, const unsigned char *row,
                     const std::function<void(jpeg_compress_struct &)> &configure)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&encoder, &output, &outputSize);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = components;
    encoder.in_color_space = in;
    jpeg_set_defaults(&encoder);
    if (configure)
        configure(encoder);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[1] = {const_cast<unsigned char *>(row)};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    const QByteArray jpeg(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    std::free(output);
    return jpeg;
}

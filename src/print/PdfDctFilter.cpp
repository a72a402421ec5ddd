#include "PdfDctFilter.h"

#include "pictures/JpegErrorTrap.h"

#include <cstring>

namespace PdfDctFilter {

bool takes(const QByteArray &image)
{
    JpegErrorTrap trap;
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = &trap.manager;
    bool taken = false;
    if (!setjmp(trap.exitPoint)) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(image.constData()),
                     static_cast<unsigned long>(image.size()));
        jpeg_read_header(&cinfo, TRUE);
        // Without an Adobe marker a reader's DCT filter takes three components for
        // YCbCr, whatever libjpeg concludes from their identifiers.
        const bool colour = cinfo.num_components == 3
            && (cinfo.jpeg_color_space == JCS_YCbCr || (cinfo.jpeg_color_space == JCS_RGB && cinfo.saw_Adobe_marker));
        const bool grey = cinfo.num_components == 1 && cinfo.jpeg_color_space == JCS_GRAYSCALE;
        taken = !cinfo.arith_code && cinfo.data_precision == 8 && (colour || grey);
    }
    jpeg_destroy_decompress(&cinfo);
    return taken;
}

} // namespace PdfDctFilter

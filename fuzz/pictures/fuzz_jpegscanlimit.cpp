// Feeds arbitrary bytes to the scan count that bounds the JPEG readers and the PDF
// page, and checks it against libjpeg itself: the library, taking the data scan by
// scan, may never reach more scans than the count gave, or a file could slip past the
// bound. Inputs whose header names a picture over 1 MiB of pixels are skipped, so that
// each scan is quick; the library is followed to one scan past the bound.
//
// It may not crash, hang (10 s), leak, read or write outside its buffers, allocate
// over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh holds it to those
// bounds).
#include "pictures/JpegErrorTrap.h"
#include "pictures/JpegScanLimit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The scans libjpeg takes in, up to one past the bound; it stops at the first error.
int scansTaken(const QByteArray &data)
{
    JpegErrorTrap trap;
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = &trap.manager;
    volatile int scans = 0;
    if (!setjmp(trap.exitPoint)) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&cinfo, TRUE);
        if (qint64(cinfo.image_width) * cinfo.image_height <= (qint64(1) << 20)) {
            cinfo.buffered_image = TRUE;
            jpeg_start_decompress(&cinfo);
            scans = 1;
            while (scans <= JpegScanLimit::maxScans) {
                const int event = jpeg_consume_input(&cinfo);
                if (event == JPEG_REACHED_EOI || event == JPEG_SUSPENDED)
                    break;
                if (event == JPEG_REACHED_SOS)
                    scans = scans + 1;
            }
        }
    }
    jpeg_destroy_decompress(&cinfo);
    return scans;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const int counted = JpegScanLimit::scanCount(bytes);
    const int taken = scansTaken(bytes);
    if (taken > counted) {
        std::fprintf(stderr, "libjpeg took %d scans, the count gave %d\n", taken, counted);
        std::abort();
    }
    return 0;
}

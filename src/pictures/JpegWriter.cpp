// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegWriter.h"

#include "JpegErrorTrap.h"

#include <jerror.h>

#include <array>
#include <cstring>
#include <new>

namespace {

// Turns a QImage into a JPEG held in a QByteArray. The two public functions fill a Coding and pass
// it to encoded(), which settles the sample format; compress() then drives libjpeg over a
// Compression, which holds the error trap, the library's struct and the output together. libjpeg
// writes into a fixed chunk that the destination callbacks append to the output. A library error
// jumps back to the setjmp in compress(), and encoded() throws the Failure only after that,
// outside the library's frames.
constexpr int pagePictureQuality = 90;

struct Coding
{
    // Empty leaves the density that jpeg_set_defaults put in the header.
    std::optional<int> dotsPerInch;
    int quality;
    bool optimisedTables;
    bool fullColourResolution;
};

// A libjpeg destination that collects the output in a QByteArray, a chunk at a time.
struct MemoryDestination
{
    // cinfo->dest points here, while the callbacks find the whole struct through client_data, so
    // this need not be the first member.
    jpeg_destination_mgr manager;
    QByteArray output;
    std::array<JOCTET, 64 * 1024> chunk;

    static MemoryDestination &of(j_compress_ptr cinfo)
    {
        return *static_cast<MemoryDestination *>(cinfo->client_data);
    }

    static void start(j_compress_ptr cinfo)
    {
        MemoryDestination &destination = of(cinfo);
        destination.manager.next_output_byte = destination.chunk.data();
        destination.manager.free_in_buffer = destination.chunk.size();
    }

    // libjpeg calls this when free_in_buffer reaches 0, so the whole chunk is kept, whatever the
    // manager's fields say. TRUE lets the encoding go on; FALSE would suspend it.
    static boolean chunkFull(j_compress_ptr cinfo)
    {
        MemoryDestination &destination = of(cinfo);
        keep(cinfo, destination.chunk.size());
        start(cinfo);
        return TRUE;
    }

    static void finish(j_compress_ptr cinfo)
    {
        MemoryDestination &destination = of(cinfo);
        // Only the used part of the last chunk counts: with 60000 of the 65536 bytes still free,
        // 5536 are appended.
        keep(cinfo, destination.chunk.size() - destination.manager.free_in_buffer);
    }

    // Running out of memory must reach the library's error exit, not unwind through it.
    static void keep(j_compress_ptr cinfo, size_t bytes)
    {
        MemoryDestination &destination = of(cinfo);
        bool kept = false;
        try {
            destination.output.append(reinterpret_cast<const char *>(destination.chunk.data()),
                                      qsizetype(bytes));
            kept = true;
        } catch (const std::bad_alloc &) {
        }
        // Raised after the catch block has ended, because the error exit jumps away and would
        // leave the caught exception unfinished.
        if (!kept)
            ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    }
};

// Lives in encoded(), outside the function that calls setjmp, so the jump passes over no
// destructor and the library's memory is released on success and failure alike. Not copyable,
// since cinfo points at the trap and destination beside it.
class Compression
{
public:
    Compression()
    {
        // Zeroed so that the destructor can run even when jpeg_create_compress gave up early.
        std::memset(&cinfo, 0, sizeof cinfo);
        cinfo.err = &trap.manager;
        cinfo.client_data = &destination;
        destination.manager.init_destination = MemoryDestination::start;
        destination.manager.empty_output_buffer = MemoryDestination::chunkFull;
        destination.manager.term_destination = MemoryDestination::finish;
    }
    ~Compression() { jpeg_destroy_compress(&cinfo); }
    Compression(const Compression &) = delete;
    Compression &operator=(const Compression &) = delete;

    JpegErrorTrap trap;
    jpeg_compress_struct cinfo;
    MemoryDestination destination;
};

// Runs the whole encoding; false when the library's error exit was taken.
bool compress(Compression &job, const QImage &samples, const Coding &coding)
{
    j_compress_ptr cinfo = &job.cinfo;
    // Must precede the first library call, as an error in any of them lands here.
    if (setjmp(job.trap.exitPoint))
        return false;
    jpeg_create_compress(cinfo);
    // Set after jpeg_create_compress, which clears the struct except for err and client_data.
    cinfo->dest = &job.destination.manager;
    cinfo->image_width = JDIMENSION(samples.width());
    cinfo->image_height = JDIMENSION(samples.height());
    const bool grey = samples.format() == QImage::Format_Grayscale8;
    cinfo->input_components = grey ? 1 : 3;
    cinfo->in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space, and overwrites the coding parameters, so the settings below have to
    // follow it.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, coding.quality, TRUE);
    cinfo->optimize_coding = coding.optimisedTables ? TRUE : FALSE;
    if (coding.fullColourResolution) {
        // The defaults sample the brightness twice each way against the colour.
        cinfo->comp_info[0].h_samp_factor = 1;
        cinfo->comp_info[0].v_samp_factor = 1;
    }
    if (coding.dotsPerInch) {
        cinfo->density_unit = 1;
        cinfo->X_density = UINT16(*coding.dotsPerInch);
        cinfo->Y_density = UINT16(*coding.dotsPerInch);
    }
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // The library only reads the rows it is given.
        JSAMPROW row = const_cast<uchar *>(samples.constScanLine(int(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    // Writes what is still buffered and calls finish(), without which the last partial chunk would
    // be missing from the output.
    jpeg_finish_compress(cinfo);
    return true;
}

QByteArray encoded(const QImage &picture, const Coding &coding)
{
    // Greyscale stays in one component; every other format becomes three bytes per pixel, the
    // layout that compress() assumes when it sets input_components to 3.
    const QImage samples = picture.format() == QImage::Format_Grayscale8 ? picture
                                                                         : picture.convertToFormat(QImage::Format_RGB888);
    Compression job;
    if (!compress(job, samples, coding))
        throw job.trap.failure();
    return std::move(job.destination.output);
}

} // namespace

QByteArray JpegWriter::encode(const QImage &pagePicture, std::optional<int> dotsPerInch)
{
    return encoded(pagePicture, Coding{dotsPerInch, pagePictureQuality, false, false});
}

QByteArray JpegWriter::encodePhoto(const QImage &photo, int quality, bool fullColourResolution)
{
    return encoded(photo, Coding{std::nullopt, quality, true, fullColourResolution});
}

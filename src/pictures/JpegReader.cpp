#include "JpegReader.h"

#include "ExifOrientation.h"
#include "JpegErrorTrap.h"
#include "JpegScanLimit.h"
#include "PictureBuffer.h"
#include "PictureSizeLimit.h"
#include "RegularFile.h"
#include "SrgbConversion.h"
#include "page/Failure.h"

#include <jerror.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int quantisedColours = 236;

class Decompression
{
public:
    Decompression()
    {
        std::memset(&cinfo, 0, sizeof cinfo);
        cinfo.err = &trap.manager;
    }
    ~Decompression() { jpeg_destroy_decompress(&cinfo); }
    Decompression(const Decompression &) = delete;
    Decompression &operator=(const Decompression &) = delete;

    JpegErrorTrap trap;
    jpeg_decompress_struct cinfo;
};

// Reads the header alone; false when the library's error exit was taken.
bool readHeader(Decompression &job, const QByteArray &data)
{
    j_decompress_ptr cinfo = &job.cinfo;
    if (setjmp(job.trap.exitPoint))
        return false;
    jpeg_create_decompress(cinfo);
    // The EXIF block (orientation) and the ICC profile's pieces are kept for later.
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(cinfo, TRUE);
    return true;
}

// The contents of the first APP1 marker that holds an EXIF block, empty when none does.
QByteArray exifBlock(const jpeg_decompress_struct &cinfo)
{
    static constexpr char exifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= sizeof exifHeader
            && std::memcmp(marker->data, exifHeader, sizeof exifHeader) == 0)
            return QByteArray(reinterpret_cast<const char *>(marker->data), qsizetype(marker->data_length));
    }
    return QByteArray();
}

// Gathers the ICC profile's pieces from the saved APP2 markers into a buffer the
// caller frees, none when there is no profile or its pieces do not fit together;
// false when the library's error exit was taken.
bool readIccProfile(Decompression &job, JOCTET **bytes, unsigned int *length)
{
    if (setjmp(job.trap.exitPoint))
        return false;
    if (!jpeg_read_icc_profile(&job.cinfo, bytes, length))
        *bytes = nullptr;
    return true;
}

QByteArray iccProfile(Decompression &job)
{
    JOCTET *bytes = nullptr;
    unsigned int length = 0;
    if (!readIccProfile(job, &bytes, &length) || bytes == nullptr)
        return QByteArray();
    QByteArray profile(reinterpret_cast<const char *>(bytes), qsizetype(length));
    std::free(bytes);
    return profile;
}

// Reads the header and sets the decoding parameters; false when the library's error
// exit was taken.
bool prepare(Decompression &job, const QByteArray &data, bool eightBitDisplay)
{
    if (!readHeader(job, data))
        return false;
    j_decompress_ptr cinfo = &job.cinfo;
    if (setjmp(job.trap.exitPoint))
        return false;
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
        ERREXIT(cinfo, JERR_CONVERSION_NOTIMPL);

    cinfo->scale_num = 1;
    cinfo->scale_denom = 1;
    cinfo->do_block_smoothing = TRUE;
    if (eightBitDisplay || cinfo->jpeg_color_space == JCS_GRAYSCALE) {
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = quantisedColours;
    } else {
        cinfo->out_color_space = JCS_RGB;
    }
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

// What libjpeg holds besides the picture while it decodes: a picture of more than one
// scan keeps every coefficient of every component until the last scan, 2 bytes each.
qint64 decoderBytes(const jpeg_decompress_struct &cinfo)
{
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&cinfo)))
        return 0;
    qint64 coefficients = 0;
    for (int ci = 0; ci < cinfo.num_components; ++ci) {
        const jpeg_component_info &component = cinfo.comp_info[ci];
        coefficients += qint64(component.width_in_blocks) * component.height_in_blocks * DCTSIZE2;
    }
    return coefficients * qint64(sizeof(JCOEF));
}

void takeColourMap(const jpeg_decompress_struct &cinfo, QImage &image)
{
    QList<QRgb> colours(cinfo.actual_number_of_colors);
    const bool grey = cinfo.out_color_components == 1;
    for (int i = 0; i < cinfo.actual_number_of_colors; ++i) {
        const int red = cinfo.colormap[0][i];
        colours[i] = grey ? qRgb(red, red, red)
                          : qRgb(red, cinfo.colormap[1][i], cinfo.colormap[2][i]);
    }
    image.setColorTable(colours);
}

// Decodes all scanlines straight into image, already sized to the output; false when
// the library's error exit was taken.
bool decodeInto(Decompression &job, QImage &image)
{
    j_decompress_ptr cinfo = &job.cinfo;
    if (setjmp(job.trap.exitPoint))
        return false;
    jpeg_start_decompress(cinfo);
    if (cinfo->quantize_colors)
        takeColourMap(*cinfo, image);

    constexpr JDIMENSION rowsPerCall = 16;
    uchar *const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    JSAMPROW rows[rowsPerCall];
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION first = cinfo->output_scanline;
        const JDIMENSION count = std::min(rowsPerCall, cinfo->output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = bits + (first + i) * bytesPerLine;
        jpeg_read_scanlines(cinfo, rows, count);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

QImage JpegReader::read(const QString &path, bool eightBitDisplay)
{
    return decode(RegularFile::read(path, PictureSizeLimit::maxDecodedBytes), eightBitDisplay);
}

std::optional<JpegReader::Frame> JpegReader::frame(const QByteArray &data)
{
    Decompression job;
    if (!readHeader(job, data))
        return std::nullopt;
    Frame frame;
    frame.width = int(job.cinfo.image_width);
    frame.height = int(job.cinfo.image_height);
    frame.components = job.cinfo.num_components;
    frame.orientation = ExifOrientation::of(exifBlock(job.cinfo));
    frame.iccProfile = iccProfile(job);
    return frame;
}

QImage JpegReader::decode(const QByteArray &data, bool eightBitDisplay)
{
    JpegScanLimit::check(data);
    Decompression job;
    if (!prepare(job, data, eightBitDisplay))
        throw job.trap.failureInWords();

    const bool quantised = job.cinfo.quantize_colors;
    PictureSizeLimit::checkDecodedSize(job.cinfo.output_width, job.cinfo.output_height,
                                       quantised ? 1 : 3, decoderBytes(job.cinfo));
    QImage image = PictureBuffer::create(int(job.cinfo.output_width), int(job.cinfo.output_height),
                                         quantised ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        throw Failure(QStringLiteral("Out of memory"));
    // What a camera or phone records beside the pixels: the colour space they are in
    // and which way up they are; taken now, as the decoding frees the saved markers.
    const QByteArray profile = iccProfile(job);
    const int orientation = ExifOrientation::of(exifBlock(job.cinfo));
    if (!decodeInto(job, image))
        throw job.trap.failureInWords();
    SrgbConversion::apply(image, profile, job.cinfo.jpeg_color_space == JCS_GRAYSCALE);
    return ExifOrientation::upright(std::move(image), orientation);
}

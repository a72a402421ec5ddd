#include "JpegReader.h"

#include "ExifOrientation.h"
#include "JpegErrorTrap.h"
#include "JpegScanLimit.h"
#include "PictureBuffer.h"
#include "PictureSizeLimit.h"
#include "RegularFile.h"
#include "SrgbConversion.h"
#include "UprightDecoding.h"
#include "UprightPlacement.h"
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

// The largest of libjpeg's reductions (1/2, 1/4, 1/8) that still leaves the picture
// at least as large as atLeast, upright, on both sides; 1 when none does or none is asked.
unsigned int reductionFor(const jpeg_decompress_struct &cinfo, QSize atLeast)
{
    if (atLeast.isEmpty())
        return 1;
    const QSize stored = ExifOrientation::of(exifBlock(cinfo)) >= 5 ? atLeast.transposed() : atLeast;
    for (unsigned int denominator : {8u, 4u, 2u}) {
        if ((cinfo.image_width + denominator - 1) / denominator >= unsigned(stored.width())
            && (cinfo.image_height + denominator - 1) / denominator >= unsigned(stored.height()))
            return denominator;
    }
    return 1;
}

// Reads the header and sets the decoding parameters; false when the library's error
// exit was taken.
bool prepare(Decompression &job, const QByteArray &data, bool eightBitDisplay, QSize atLeast)
{
    if (!readHeader(job, data))
        return false;
    j_decompress_ptr cinfo = &job.cinfo;
    if (setjmp(job.trap.exitPoint))
        return false;
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
        ERREXIT(cinfo, JERR_CONVERSION_NOTIMPL);

    cinfo->scale_num = 1;
    cinfo->scale_denom = reductionFor(*cinfo, atLeast);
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

// Decodes all scanlines a strip at a time into the rows decoding gives, which take them
// on to their place; false when the library's error exit was taken.
bool decodeInto(Decompression &job, QImage &image, UprightDecoding &rows)
{
    j_decompress_ptr cinfo = &job.cinfo;
    if (setjmp(job.trap.exitPoint))
        return false;
    jpeg_start_decompress(cinfo);
    if (cinfo->quantize_colors)
        takeColourMap(*cinfo, image);

    constexpr int stripRows = UprightDecoding::stripRows;
    JSAMPROW strip[stripRows];
    const int height = int(cinfo->output_height);
    for (int first = 0; first < height; first += stripRows) {
        const int count = std::min(stripRows, height - first);
        uchar *const bits = rows.strip(first);
        for (int i = 0; i < count; ++i)
            strip[i] = bits + i * rows.stride();
        while (int(cinfo->output_scanline) < first + count) {
            const int done = int(cinfo->output_scanline) - first;
            jpeg_read_scanlines(cinfo, strip + done, JDIMENSION(count - done));
        }
        rows.decoded(first, count);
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
    return decodeReduced(data, eightBitDisplay, QSize());
}

QImage JpegReader::decodeReduced(const QByteArray &data, bool eightBitDisplay, QSize atLeast)
{
    JpegScanLimit::check(data);
    Decompression job;
    if (!prepare(job, data, eightBitDisplay, atLeast))
        throw job.trap.failureInWords();

    const bool quantised = job.cinfo.quantize_colors;
    // The picture as the file declares it, also when it is read reduced: a preview shows
    // only what insertion would take.
    PictureSizeLimit::checkDecodedSize(job.cinfo.image_width, job.cinfo.image_height,
                                       quantised ? 1 : 3, decoderBytes(job.cinfo));
    // What a camera or phone records beside the pixels: the colour space they are in
    // and which way up they are; taken now, as the decoding frees the saved markers.
    const QByteArray profile = iccProfile(job);
    const UprightPlacement placement(QSize(int(job.cinfo.output_width), int(job.cinfo.output_height)),
                                     ExifOrientation::of(exifBlock(job.cinfo)));
    const QSize upright = placement.uprightSize();
    QImage image = PictureBuffer::create(upright.width(), upright.height(),
                                         quantised ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        throw Failure(QStringLiteral("Out of memory"));
    {
        // Colour rows are converted as they come; a colour table once it is known.
        UprightDecoding rows(image, placement, quantised ? std::nullopt : SrgbConversion::forRgbRows(profile));
        if (!decodeInto(job, image, rows))
            throw job.trap.failureInWords();
    }
    if (quantised)
        SrgbConversion::apply(image, profile, job.cinfo.jpeg_color_space == JCS_GRAYSCALE);
    return image;
}

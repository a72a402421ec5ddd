// Feeds arbitrary bytes to the photo formats' readers, in memory, through their
// libraries (libheif, libwebp, libspng, libtiff, libjxl): the first byte picks the
// reader (0 HEIF, 1 WebP, 2 PNG, 3 TIFF, 4 JPEG XL, modulo 5), the rest is the file.
//
// It may refuse an input by throwing Failure. It may not crash, hang (10 s), leak, read
// or write outside its buffers, build a picture beyond PictureSizeLimit (1 MiB in this
// build), allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds). A picture it gives is 8 bits to a sample, RGB or RGBA.
#include "pictures/HeifReader.h"
#include "pictures/JxlReader.h"
#include "pictures/PictureSizeLimit.h"
#include "pictures/PngReader.h"
#include "pictures/TiffReader.h"
#include "pictures/WebpReader.h"
#include "page/Failure.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    using Reader = QImage (*)(const QByteArray &);
    static constexpr Reader readers[] = {HeifReader::decode, WebpReader::decode, PngReader::decode, TiffReader::decode,
                                         JxlReader::decode};
    try {
        const QImage picture = readers[data[0] % 5](file);
        const QImage::Format format = picture.format();
        if (picture.isNull()
            || (format != QImage::Format_RGB888 && format != QImage::Format_RGBA8888 && format != QImage::Format_RGBX8888)
            || PictureSizeLimit::decodedBytes(picture.width(), picture.height(), 4) > 4 * PictureSizeLimit::maxDecodedBytes / 3)
            std::abort();
    } catch (const Failure &) {
    }
    return 0;
}

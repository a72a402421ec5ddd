// Feeds arbitrary bytes to the JPEG reader as a file it opens by its name, the way
// insertion, the preview pane and the renderer read a photo: RegularFile's checks, the
// decoding through libjpeg, the embedded ICC profile's conversion to sRGB through
// Little CMS and the EXIF orientation read and applied.
//
// It may refuse an input by throwing Failure. It may not crash, hang (10 s), leak, read
// or write outside its buffers, build a picture beyond PictureSizeLimit (1 MiB in this
// build), allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds). Inputs of odd length are decoded for an 8-bit display.
// The picture must be the frame's size, turned by its orientation, in the reader's
// formats, every colour-map index naming an entry of its map.
#include "IndexedPixels.h"
#include "InputFile.h"
#include "pictures/JpegReader.h"
#include "page/Failure.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static InputFile input("photo.jpg");
    QImage picture;
    try {
        picture = JpegReader::read(input.holding(data, size), size % 2 == 1);
    } catch (const Failure &) {
        return 0;
    }
    const std::optional<JpegReader::Frame> frame =
        JpegReader::frame(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!frame || frame->orientation < 1 || frame->orientation > 8)
        std::abort();
    const QSize stored(frame->width, frame->height);
    if (picture.size() != (frame->orientation <= 4 ? stored : stored.transposed()))
        std::abort();
    if (picture.format() == QImage::Format_Indexed8 ? !indexesWithinTable(picture)
                                                    : picture.format() != QImage::Format_RGB888)
        std::abort();
    return 0;
}

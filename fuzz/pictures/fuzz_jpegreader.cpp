// Feeds arbitrary bytes to the JPEG reader's in-memory path through libjpeg, whose
// error exit must come back as a Failure.
//
// It may refuse an input by throwing Failure. It may not crash, hang (10 s), leak, read
// or write outside its buffers, build a picture beyond PictureSizeLimit (1 MiB in this
// build), allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds). Inputs of odd length are decoded for an 8-bit display,
// so that the same seeds reach both the quantising and the full-colour path; every
// colour-map index in a quantised picture must name an entry of its map.
#include "IndexedPixels.h"
#include "pictures/JpegReader.h"
#include "page/Failure.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkPicture(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB888)
        return;
    if (picture.format() != QImage::Format_Indexed8 || !indexesWithinTable(picture))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        checkPicture(JpegReader::decode(bytes, size % 2 == 1));
    } catch (const Failure &) {
    }
    return 0;
}

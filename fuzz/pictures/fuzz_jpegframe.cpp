// Feeds arbitrary bytes to the JPEG header reader that the renderer's PDF page uses to
// describe a photo it embeds as it is: the size, the components, the EXIF orientation
// and the ICC profile gathered from its pieces.
//
// It may answer none. It may not crash, hang (10 s), leak, read or write outside its
// buffers, allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds). An answer's orientation must be 1 to 8, its sizes
// positive, and its profile no larger than the input that holds it.
#include "pictures/JpegReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(bytes);
    if (!frame)
        return 0;
    if (frame->orientation < 1 || frame->orientation > 8 || frame->width <= 0 || frame->height <= 0
        || frame->components <= 0 || frame->iccProfile.size() > qsizetype(size))
        std::abort();
    return 0;
}

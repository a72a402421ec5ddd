// Feeds arbitrary bytes to the walk over a JPEG file's markers that gives a PDF page the
// file's primary image without its metadata or what follows it.
//
// It may answer none. It may not crash, hang (10 s), leak, read or write outside its
// buffers, allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds). An answer must start with the start of image and end with
// the end of image, be no larger than the input, and be its own primary image: a second
// walk finds nothing more to leave out.
#include "pictures/JpegPrimaryImage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> image = JpegPrimaryImage::of(bytes);
    if (!image)
        return 0;
    if (!image->startsWith("\xFF\xD8") || !image->endsWith("\xFF\xD9") || image->size() > bytes.size()
        || JpegPrimaryImage::of(*image) != image)
        std::abort();
    return 0;
}

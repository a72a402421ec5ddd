// Feeds arbitrary bytes to the EXIF orientation as an APP1 marker's contents (after
// the "Exif" header the seeds carry), then turns a small picture by
// the answer.
//
// It may not crash, hang (10 s), leak, read or write outside its buffers, allocate
// over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh holds it to those
// bounds). The orientation must be 1 to 8, and the turned picture of the size it
// names.
#include "pictures/ExifOrientation.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray app1 = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const int orientation = ExifOrientation::of(app1);
    if (orientation < 1 || orientation > 8)
        std::abort();
    static const QImage stored = [] {
        QImage picture(3, 2, QImage::Format_RGB888);
        picture.fill(Qt::red);
        return picture;
    }();
    const QImage upright = ExifOrientation::upright(stored, orientation);
    if (upright.size() != (orientation <= 4 ? QSize(3, 2) : QSize(2, 3)) || upright.format() != stored.format())
        std::abort();
    return 0;
}

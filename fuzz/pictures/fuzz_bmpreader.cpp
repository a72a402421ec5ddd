// Feeds arbitrary bytes to the BMP reader as a file's contents.
//
// It may refuse an input by throwing Failure. It may not crash, hang (10 s), leak, read
// or write outside its buffers, build a picture beyond PictureSizeLimit (1 MiB in this
// build), allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds). A picture it returns must be one of the reader's three
// formats, and every colour-table index in it must name an entry of its table.
#include "IndexedPixels.h"
#include "pictures/BmpReader.h"
#include "page/Failure.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void checkPicture(const QImage &picture)
{
    if (picture.isNull())
        return;
    switch (picture.format()) {
    case QImage::Format_Indexed8:
        if (!indexesWithinTable(picture))
            std::abort();
        break;
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
        break;
    default:
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    try {
        checkPicture(BmpReader::decode(file));
    } catch (const Failure &) {
    }
    return 0;
}

// Feeds arbitrary bytes to the BMP reader as a file it opens by its name, the way
// insertion and the renderer read a picture: RegularFile's checks, then the decoding
// from the open file.
//
// It may refuse an input by throwing Failure. It may not crash, hang (10 s), leak, read
// or write outside its buffers, build a picture beyond PictureSizeLimit (1 MiB in this
// build), allocate over 256 MiB at once or keep over 2 GiB resident (run_fuzzer.sh
// holds it to those bounds). A picture it returns must be one of the reader's three
// formats, and every colour-table index in it must name an entry of its table.
#include "IndexedPixels.h"
#include "InputFile.h"
#include "pictures/BmpReader.h"
#include "page/Failure.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static InputFile input("picture.bmp");
    try {
        const QImage picture = BmpReader::read(input.holding(data, size));
        if (picture.isNull())
            return 0;
        if (picture.format() == QImage::Format_Indexed8 ? !indexesWithinTable(picture)
                                                        : picture.format() != QImage::Format_RGB888
                                                              && picture.format() != QImage::Format_RGB32)
            std::abort();
    } catch (const Failure &) {
    }
    return 0;
}

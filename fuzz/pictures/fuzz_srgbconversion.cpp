// Feeds arbitrary bytes to the conversion to sRGB as an embedded ICC profile, parsed
// and joined to sRGB by Little CMS, for a small colour picture, its 8-bit display form,
// a grey picture and a 32-bit one (a BMP's) in turn (the input's last byte chooses).
//
// It may leave the picture as it is. It may not crash, hang (10 s), leak, read or
// write outside its buffers, allocate over 256 MiB at once or keep over 2 GiB resident
// (run_fuzzer.sh holds it to those bounds). The picture must keep its size, format and
// colour-table length.
#include "pictures/SrgbConversion.h"

#include <cstdint>
#include <cstdlib>

namespace {

QImage pictureFor(int kind)
{
    if (kind == 0 || kind == 3) {
        QImage colour(7, 3, kind == 0 ? QImage::Format_RGB888 : QImage::Format_RGB32);
        for (int y = 0; y < colour.height(); ++y)
            for (int x = 0; x < colour.width(); ++x)
                colour.setPixel(x, y, qRgb(40 * x, 90 * y, 255 - 30 * x));
        return colour;
    }
    QImage indexed(5, 2, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 10; ++i)
        table.append(kind == 1 ? qRgb(25 * i, 255 - 20 * i, 100) : qRgb(25 * i, 25 * i, 25 * i));
    indexed.setColorTable(table);
    for (int i = 0; i < 10; ++i)
        indexed.setPixel(i % 5, i / 5, uint(i));
    return indexed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int kind = data[size - 1] % 4;
    const QByteArray profile = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size - 1));
    QImage picture = pictureFor(kind);
    const QImage before = picture;
    SrgbConversion::apply(picture, profile, kind == 2);
    if (picture.size() != before.size() || picture.format() != before.format()
        || picture.colorCount() != before.colorCount())
        std::abort();
    // A 32-bit picture's unused byte stays 0xff.
    if (kind == 3)
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) != 0xFF)
                    std::abort();
    return 0;
}

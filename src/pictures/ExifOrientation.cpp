#include "ExifOrientation.h"

#include <QTransform>

#include <libexif/exif-data.h>

#include <memory>

namespace {

struct ExifDataRelease
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};

} // namespace

int ExifOrientation::of(const QByteArray &app1)
{
    const std::unique_ptr<ExifData, ExifDataRelease> exif(exif_data_new());
    if (!exif)
        return 1;
    exif_data_load_data(exif.get(), reinterpret_cast<const unsigned char *>(app1.constData()),
                        static_cast<unsigned int>(app1.size()));

    // The picture's own orientation is in IFD 0; IFD 1 describes the thumbnail.
    const ExifEntry *entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->components < 1
        || entry->size < 2)
        return 1;
    const int orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

QImage ExifOrientation::upright(QImage picture, int orientation)
{
    // Rows and columns as EXIF names them: 2 mirrored, 3 turned half round, 4 flipped,
    // 5 transposed, 6 to be turned a quarter clockwise, 7 transversed, 8 a quarter
    // anticlockwise.
    switch (orientation) {
    case 2:
        return std::move(picture).mirrored(true, false);
    case 3:
        return std::move(picture).mirrored(true, true);
    case 4:
        return std::move(picture).mirrored(false, true);
    case 5:
        return std::move(picture).mirrored(false, true).transformed(QTransform().rotate(90));
    case 6:
        return picture.transformed(QTransform().rotate(90));
    case 7:
        return std::move(picture).mirrored(true, false).transformed(QTransform().rotate(90));
    case 8:
        return picture.transformed(QTransform().rotate(270));
    default:
        return picture;
    }
}

#include "ExifOrientation.h"

#include "UprightPlacement.h"
#include "page/Failure.h"

#include <QColorSpace>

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
    const UprightPlacement placement(picture.size(), orientation);
    if (!placement.moves() || picture.isNull())
        return picture;
    // Pixels of whole bytes are moved as they are; a picture of fewer bits per pixel is
    // turned as its 8-bit copy.
    if (picture.depth() < 8)
        picture = picture.convertToFormat(QImage::Format_Indexed8);
    const QSize size = placement.uprightSize();
    QImage upright(size, picture.format());
    if (upright.isNull())
        throw Failure(QStringLiteral("Out of memory"));
    upright.setColorTable(picture.colorTable());
    upright.setColorSpace(picture.colorSpace());
    placement.place(picture.constBits(), picture.bytesPerLine(), 0, picture.height(), picture.depth() / 8, upright);
    return upright;
}

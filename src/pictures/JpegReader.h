#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Reads JPEG files through libjpeg, from a copy of the whole file held in memory.
class JpegReader
{
public:
    // The picture in the JPEG file at path, at full size. A greyscale image, or any
    // image when eightBitDisplay is set, comes quantised by the library to 236 colours
    // as Format_Indexed8 with the library's colour map; a colour image otherwise comes
    // as Format_RGB888. Data that ends early is decoded as far as it reaches and the
    // library fills the rest. Colours under an embedded ICC profile come converted to
    // sRGB (SrgbConversion), and the picture turned upright by its EXIF orientation
    // (ExifOrientation); one with neither comes as the library decodes it. Throws
    // Failure when the file cannot be opened, is not a regular file (see RegularFile),
    // is too large (see PictureSizeLimit) or has more scans than JpegScanLimit allows,
    // and with the library's own message when it gives up; four-component (CMYK, YCCK)
    // images are refused that way too.
    static QImage read(const QString &path, bool eightBitDisplay);

    // The same for the JPEG data held in data.
    static QImage decode(const QByteArray &data, bool eightBitDisplay);

    // The same reduced by libjpeg's scaled decoding (1/2, 1/4 or 1/8 of each side) as
    // far as the upright picture still covers atLeast, for a preview: far less to
    // decode and to hold. Refused exactly when decode refuses the data.
    static QImage decodeReduced(const QByteArray &data, bool eightBitDisplay, QSize atLeast);

    // The size and number of colour components that the data's header gives, the size
    // as stored, before the orientation is applied; the EXIF orientation, 1 to 8 (see
    // ExifOrientation), 1 when the data has none; the embedded ICC profile, empty when
    // there is none. None when the library cannot read a header from the data.
    struct Frame
    {
        int width = 0;
        int height = 0;
        int components = 0;
        int orientation = 1;
        QByteArray iccProfile;
    };
    static std::optional<Frame> frame(const QByteArray &data);
};

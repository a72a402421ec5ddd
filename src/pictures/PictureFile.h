#pragma once

#include "PictureFileChoice.h"

#include <QImage>
#include <optional>

// Reading pictures into the frame, in the format the chosen name's extension gives
// (ExtensionRule), and writing page pictures, BMP or JPEG by that extension.
class PictureFile
{
public:
    // The picture in the chosen file, read by the reader for its format: BmpReader,
    // JpegReader (see it for eightBitDisplay), HeifReader, WebpReader, PngReader,
    // TiffReader or JxlReader. Only a regular file is read (RegularFile). A picture with
    // transparency keeps it, for the frame to show its own colour through. Throws
    // Failure on any failure.
    static QImage read(const PictureFileChoice &choice, bool eightBitDisplay);

    // The chosen file's picture for a preview, read as read reads it but, for a JPEG,
    // reduced as far as it still covers atLeast (JpegReader::decodeReduced); with the
    // size read would give. Throws as read does.
    struct Preview
    {
        QImage picture;
        QSize size;
    };
    static Preview readPreview(const PictureFileChoice &choice, bool eightBitDisplay, QSize atLeast);

    // Writes pagePicture to the chosen file, as BMP when the extension is "bmp" and as
    // JPEG otherwise, encoded wholly in memory first and then written by SafeFileWriter,
    // so a failed save leaves any file of that name as it was. Throws Failure "Cannot
    // create file %s" (full path) when the file cannot be created, a read-only existing
    // file included; "Stream write error" when writing fails part-way; "JPEG error #%d"
    // when encoding fails, before any file is touched. dotsPerInch, when given, is
    // recorded in the file's header (BmpWriter, JpegWriter).
    static void writePagePicture(const QImage &pagePicture, const PictureFileChoice &choice,
                                 std::optional<int> dotsPerInch = std::nullopt);

    // The content of such a file, JPEG or BMP; throws "JPEG error #%d" as above.
    static QByteArray encodePagePicture(const QImage &pagePicture, bool jpeg, std::optional<int> dotsPerInch);

    // Whether pictures are decoded for a display of 8 bits per pixel or fewer. Decided
    // once, at the first call, from the primary screen's depth; start-up calls it once
    // the application object exists, so that it holds for the whole run.
    static bool eightBitDisplay();
};

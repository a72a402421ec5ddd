#pragma once

#include "files/JpegReader.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The frame's JPEG picture as it goes into a PDF page: its own compressed data. Qt's PDF
// writer encodes every image anew (a second JPEG generation, or a lossless copy many
// times the file's size), so the page is drawn with the decoded picture and its one image
// is then given the file's own data in place of Qt's.
class PdfJpegPicture
{
public:
    // The picture in a JPEG file of one (grey) or three (colour) components, without
    // EXIF orientation or ICC profile; none for any other file, whose decoded pixels
    // Qt's writer then keeps.
    static std::optional<PdfJpegPicture> fromFile(const QString &fileName);

    // pdf, a file from Qt's PDF writer holding exactly one image, with that image's
    // stream and dictionary replaced by this picture's. Fails with a Failure when the
    // file is not of that form.
    QByteArray putInto(const QByteArray &pdf) const;

private:
    PdfJpegPicture(QByteArray data, JpegReader::Frame frame) : m_data(std::move(data)), m_frame(frame) {}

    QByteArray m_data;
    JpegReader::Frame m_frame;
};

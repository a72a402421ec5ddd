// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdfSoftMask.h"
#include "pictures/JpegReader.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class QPDF;
class QPDFObjectHandle;

// The frame's JPEG picture as it goes into a PDF page: the file's own primary image,
// never decoded, without the file's metadata (JpegPrimaryImage). The page is drawn
// with a placeholder of the picture's upright size, which Qt's PDF writer turns into one
// image; that image then draws the JPEG data, turned as its EXIF orientation says and in
// the colour space of its ICC profile.
class PdfJpegPicture
{
public:
    // The picture of a JPEG file whose primary image PDF's DCT filter takes as it is;
    // none for any other file.
    static std::optional<PdfJpegPicture> fromFile(const QString &fileName);

    // The picture of JPEG data made in memory (JpegWriter), upright and in sRGB, seen
    // through softMask when one is given; none when PDF's DCT filter would not take it
    // as it is.
    static std::optional<PdfJpegPicture> fromData(QByteArray data, std::optional<PdfSoftMask> softMask = std::nullopt);

    // What the page holds in the picture's place: two-colour pixels of the picture's
    // upright size, cheap to make and to write.
    QImage placeholder() const;

    // Whether Qt's PDF writer writes a placeholder as one image of one bit per pixel, by
    // which the picture's place is found; checked once, and reported when it does not.
    static bool writerKeepsPlaceholder();

    // Replaces the placeholder's image in pdf, a file from Qt's PDF writer, with this
    // picture. Fails with a Failure when pdf does not hold exactly one such image.
    void putInto(QPDF &pdf) const;

private:
    static QImage placeholderOfSize(QSize size);
    QSize uprightSize() const;
    QPDFObjectHandle colourSpace(QPDF &pdf) const;

    PdfJpegPicture(QByteArray data, JpegReader::Frame frame, std::optional<PdfSoftMask> softMask = std::nullopt)
        : m_data(std::move(data)), m_frame(std::move(frame)), m_softMask(std::move(softMask))
    {
    }

    QByteArray m_data;
    JpegReader::Frame m_frame;
    std::optional<PdfSoftMask> m_softMask;
};

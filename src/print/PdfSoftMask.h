// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QPDF;
class QPDFObjectHandle;

// A picture's transparency as a PDF image's soft mask, so that a reader composites the
// picture over what the page has under it as the page window does: its alpha, one
// 8-bit sample a pixel, either without loss or coded as a grey JPEG.
class PdfSoftMask
{
public:
    // The alpha of a picture with an alpha channel, deflated, its rows first filtered as
    // PNG filters them where that deflates smaller.
    static PdfSoftMask lossless(const QImage &picture);

    // The alpha as a grey JPEG that PDF's DCT filter takes (JpegWriter::encodePhoto of
    // alphaAsGrey), of the picture's size.
    static PdfSoftMask jpegCoded(QByteArray jpeg, QSize size);

    // The picture's alpha as grey samples, to be coded as JPEG.
    static QImage alphaAsGrey(const QImage &picture);

    // What the mask's data weighs in the file.
    qint64 bytes() const { return m_data.size(); }

    // The mask as an image object of pdf, for an image's /SMask.
    QPDFObjectHandle imageIn(QPDF &pdf) const;

private:
    enum class Coding { Deflated, DeflatedAfterPredictors, Jpeg };

    PdfSoftMask(QSize size, QByteArray data, Coding coding) : m_size(size), m_data(std::move(data)), m_coding(coding) {}

    QSize m_size;
    QByteArray m_data;
    Coding m_coding;
};

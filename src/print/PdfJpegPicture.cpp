// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfJpegPicture.h"

#include "PdfDctFilter.h"
#include "pictures/ExtensionRule.h"
#include "pictures/JpegPrimaryImage.h"
#include "pictures/JpegScanLimit.h"
#include "pictures/PictureSizeLimit.h"
#include "pictures/RegularFile.h"
#include "pictures/SrgbConversion.h"
#include "page/Failure.h"
#include "page/LibraryInternals.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

std::optional<PdfJpegPicture> PdfJpegPicture::fromFile(const QString &fileName)
{
    if (!ExtensionRule::extensionDifferent(fileName))
        return std::nullopt;
    // A file the reader refuses is left to the reader, which says why.
    QByteArray data;
    try {
        data = RegularFile::read(fileName, PictureSizeLimit::maxDecodedBytes);
    } catch (const Failure &) {
        return std::nullopt;
    }
    // The orientation and the profile are the file's, as the reader takes them.
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(data);
    // A picture larger than the readers build, or of more scans than they read, is
    // refused by the reader, as it would be on screen.
    if (!frame
        || PictureSizeLimit::heldBytes(frame->width, frame->height, frame->components, 0,
                                       PictureSizeLimit::drawingBytesPerPixel) > PictureSizeLimit::maxDecodedBytes
        || JpegScanLimit::scanCount(data) > JpegScanLimit::maxScans
        || !writerKeepsPlaceholder())
        return std::nullopt;
    std::optional<QByteArray> primary = JpegPrimaryImage::of(data);
    if (!primary || !PdfDctFilter::takes(*primary))
        return std::nullopt;
    return PdfJpegPicture(std::move(*primary), *frame);
}

std::optional<PdfJpegPicture> PdfJpegPicture::fromData(QByteArray data, std::optional<PdfSoftMask> softMask)
{
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(data);
    if (!frame || !PdfDctFilter::takes(data) || !writerKeepsPlaceholder())
        return std::nullopt;
    return PdfJpegPicture(std::move(data), *frame, std::move(softMask));
}

QSize PdfJpegPicture::uprightSize() const
{
    // Orientations 5 to 8 turn the picture a quarter.
    return m_frame.orientation >= 5 ? QSize(m_frame.height, m_frame.width) : QSize(m_frame.width, m_frame.height);
}

QImage PdfJpegPicture::placeholder() const
{
    return placeholderOfSize(uprightSize());
}

QImage PdfJpegPicture::placeholderOfSize(QSize size)
{
    QImage pixels(size, QImage::Format_Mono);
    // Black and white in this order are what Qt's writer keeps as one bit per pixel;
    // all black, the frame's own two-colour stretching takes the first pixel it meets.
    pixels.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    pixels.fill(0);
    return pixels;
}

namespace {

[[noreturn]] void placeholderMissing()
{
    throw Failure(QStringLiteral("the PDF page does not hold its picture as expected"));
}

bool isPlaceholder(QPDFObjectHandle image, QSize size)
{
    QPDFObjectHandle dictionary = image.getDict();
    return dictionary.getKey("/Width").isInteger() && dictionary.getKey("/Width").getIntValue() == size.width()
        && dictionary.getKey("/Height").isInteger() && dictionary.getKey("/Height").getIntValue() == size.height()
        && dictionary.getKey("/BitsPerComponent").isInteger()
        && dictionary.getKey("/BitsPerComponent").getIntValue() == 1;
}

QPDFObjectHandle theOnePlaceholder(QPDF &pdf, QSize size)
{
    QPDFObjectHandle found;
    int count = 0;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        page.forEachImage(true, [&](QPDFObjectHandle &image, QPDFObjectHandle &, std::string const &) {
            if (isPlaceholder(image, size)) {
                found = image;
                ++count;
            }
        });
    }
    if (count != 1)
        placeholderMissing();
    return found;
}

// The picture's unit square as the page draws it upright: the matrix that takes the
// stored picture, its first row at the top, to where the EXIF orientation puts it.
QByteArray orientationMatrix(int orientation)
{
    switch (orientation) {
    case 2: return "-1 0 0 1 1 0";   // mirrored left to right
    case 3: return "-1 0 0 -1 1 1";  // turned half round
    case 4: return "1 0 0 -1 0 1";   // mirrored top to bottom
    case 5: return "0 -1 -1 0 1 1";  // mirrored along the diagonal from the top left
    case 6: return "0 -1 1 0 0 1";   // to be turned a quarter clockwise
    case 7: return "0 1 1 0 0 0";    // mirrored along the other diagonal
    case 8: return "0 1 -1 0 1 0";   // to be turned a quarter anticlockwise
    default: return "1 0 0 1 0 0";
    }
}

// Whether the readers would convert the samples of this many components to sRGB under
// the profile. A profile that they cannot use is left out and the samples are taken as
// the device's, as the readers take them.
bool profileFits(const QByteArray &profile, int components)
{
    // A profile starts with its own size: one that is cut short or runs on is damaged.
    return profile.size() >= 4 && qFromBigEndian<quint32>(profile.constData()) == quint32(profile.size())
        && SrgbConversion::converts(profile, components == 1);
}

} // namespace

bool PdfJpegPicture::writerKeepsPlaceholder()
{
    static const bool kept = [] {
        // Drawn as the picture box draws its picture into a PDF page.
        const QSize size(3, 2);
        QByteArray written;
        {
            QBuffer buffer(&written);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setClipRect(QRect(0, 0, 600, 400));
            painter.drawImage(QRect(0, 0, 600, 400), placeholderOfSize(size));
        }
        try {
            QPDF pdf;
            pdf.setSuppressWarnings(true);
            pdf.processMemoryFile("probe", written.constData(), size_t(written.size()));
            theOnePlaceholder(pdf, size);
            return true;
        } catch (const std::exception &) {
        }
        // The photo then goes in as its decoded pixels, as any other picture does.
        LibraryInternals::reportMissing(QStringLiteral("Qt's PDF writer's 1-bit image for a black and white picture"));
        return false;
    }();
    return kept;
}

QPDFObjectHandle PdfJpegPicture::colourSpace(QPDF &pdf) const
{
    const char *device = m_frame.components == 1 ? "/DeviceGray" : "/DeviceRGB";
    if (!profileFits(m_frame.iccProfile, m_frame.components))
        return QPDFObjectHandle::newName(device);
    QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, m_frame.iccProfile.toStdString());
    profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(m_frame.components));
    profile.getDict().replaceKey("/Alternate", QPDFObjectHandle::newName(device));
    return QPDFObjectHandle::newArray({QPDFObjectHandle::newName("/ICCBased"), profile});
}

// The placeholder becomes a form that draws the picture into its unit square, turned
// and mirrored as its orientation says, as an image would fill it.
void PdfJpegPicture::putInto(QPDF &pdf) const
{
    QPDFObjectHandle photo = QPDFObjectHandle::newStream(&pdf);
    QPDFObjectHandle image = QPDFObjectHandle::newDictionary();
    image.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    image.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    image.replaceKey("/Width", QPDFObjectHandle::newInteger(m_frame.width));
    image.replaceKey("/Height", QPDFObjectHandle::newInteger(m_frame.height));
    image.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    image.replaceKey("/ColorSpace", colourSpace(pdf));
    if (m_softMask)
        image.replaceKey("/SMask", m_softMask->imageIn(pdf));
    photo.replaceDict(image);
    // The library reads the data where it lies; the picture outlives the writing.
    auto data = std::make_shared<Buffer>(reinterpret_cast<unsigned char *>(const_cast<char *>(m_data.constData())),
                                         size_t(m_data.size()));
    photo.replaceStreamData(data, QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());

    QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
    form.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    form.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    form.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, 1, 1)));
    QPDFObjectHandle xObjects = QPDFObjectHandle::newDictionary();
    xObjects.replaceKey("/Photo", photo);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xObjects);
    form.replaceKey("/Resources", resources);
    QPDFObjectHandle placeholder = theOnePlaceholder(pdf, uprightSize());
    placeholder.replaceDict(form);
    placeholder.replaceStreamData("q " + orientationMatrix(m_frame.orientation).toStdString() + " cm /Photo Do Q",
                                  QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
}

#include "PdfJpegPicture.h"

#include "PdfDctFilter.h"
#include "files/ExtensionRule.h"
#include "files/PictureSizeLimit.h"
#include "page/Failure.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

std::optional<PdfJpegPicture> PdfJpegPicture::fromFile(const QString &fileName)
{
    if (!ExtensionRule::extensionDifferent(fileName))
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(data);
    // A picture larger than the readers build is refused by the reader, as it would be
    // on screen.
    if (!frame || PictureSizeLimit::decodedBytes(frame->width, frame->height, frame->components) > PictureSizeLimit::maxDecodedBytes
        || !PdfDctFilter::takesWhole(data))
        return std::nullopt;
    return PdfJpegPicture(std::move(data), *frame);
}

QImage PdfJpegPicture::placeholder() const
{
    QImage pixels(m_frame.width, m_frame.height, QImage::Format_Mono);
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

} // namespace

void PdfJpegPicture::putInto(QPDF &pdf) const
{
    QPDFObjectHandle image = theOnePlaceholder(pdf, QSize(m_frame.width, m_frame.height));
    QPDFObjectHandle dictionary = image.getDict();
    for (const char *key : {"/ImageMask", "/Decode", "/DecodeParms", "/SMask", "/Mask", "/Filter", "/Length"})
        dictionary.removeKey(key);
    dictionary.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    dictionary.replaceKey("/ColorSpace",
                          QPDFObjectHandle::newName(m_frame.components == 1 ? "/DeviceGray" : "/DeviceRGB"));
    // The library reads the data where it lies; the picture outlives the writing.
    auto data = std::make_shared<Buffer>(reinterpret_cast<unsigned char *>(const_cast<char *>(m_data.constData())),
                                         size_t(m_data.size()));
    image.replaceStreamData(data, QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
}

#include "PictureFile.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "JpegReader.h"
#include "JpegWriter.h"
#include "PictureSizeLimit.h"
#include "RegularFile.h"
#include "SafeFileWriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>

QImage PictureFile::read(const PictureFileChoice &choice, bool eightBitDisplay)
{
    if (!choice.extensionDifferent)
        return BmpReader::read(choice.fileName);
    return JpegReader::read(choice.fileName, eightBitDisplay);
}

PictureFile::Preview PictureFile::readPreview(const PictureFileChoice &choice, bool eightBitDisplay, QSize atLeast)
{
    if (!choice.extensionDifferent) {
        QImage picture = BmpReader::read(choice.fileName);
        const QSize size = picture.size();
        return {std::move(picture), size};
    }
    const QByteArray data = RegularFile::read(choice.fileName, PictureSizeLimit::maxDecodedBytes);
    QImage picture = JpegReader::decodeReduced(data, eightBitDisplay, atLeast);
    // The header read above, as the decoding found it.
    const JpegReader::Frame frame = *JpegReader::frame(data);
    const QSize stored(frame.width, frame.height);
    return {std::move(picture), frame.orientation >= 5 ? stored.transposed() : stored};
}

void PictureFile::writePagePicture(const QImage &pagePicture, const PictureFileChoice &choice,
                                   std::optional<int> dotsPerInch)
{
    // The whole file is made in memory first, so that no failure of the coding can
    // meet a file half written.
    SafeFileWriter::write(choice.fileName, encodePagePicture(pagePicture, choice.extensionDifferent, dotsPerInch));
}

QByteArray PictureFile::encodePagePicture(const QImage &pagePicture, bool jpeg, std::optional<int> dotsPerInch)
{
    if (jpeg)
        return JpegWriter::encode(pagePicture, dotsPerInch);
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    BmpWriter::write(pagePicture, buffer, dotsPerInch);
    return content;
}

bool PictureFile::eightBitDisplay()
{
    static const bool eightBit = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen != nullptr && screen->depth() <= 8;
    }();
    return eightBit;
}

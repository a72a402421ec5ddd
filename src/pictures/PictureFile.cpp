#include "PictureFile.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "JpegReader.h"
#include "JpegWriter.h"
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

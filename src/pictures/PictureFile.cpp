/*
 * Turns a chosen file into a QImage and a page picture into file content. Reading picks a decoder
 * by the type that ExtensionRule gives for the choice, and previews take the same route except for
 * JPEG, which has a reduced decoding of its own. Writing goes through encodePagePicture, whose
 * finished bytes are handed to SafeFileWriter. The one state kept between calls is the cached
 * answer of eightBitDisplay.
 */
#include "PictureFile.h"

#include "BmpReader.h"
#include "BmpWriter.h"
#include "ExtensionRule.h"
#include "HeifReader.h"
#include "JpegReader.h"
#include "JpegWriter.h"
#include "JxlReader.h"
#include "PictureSizeLimit.h"
#include "PngReader.h"
#include "RegularFile.h"
#include "SafeFileWriter.h"
#include "TiffReader.h"
#include "WebpReader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>

QImage PictureFile::read(const PictureFileChoice &choice, bool eightBitDisplay)
{
    using ExtensionRule::PictureType;
    // The photo formats' libraries decode from memory: the whole file, read once.
    const auto contents = [&] { return RegularFile::read(choice.fileName, PictureSizeLimit::maxDecodedBytes); };
    switch (ExtensionRule::typeOf(choice)) {
    case PictureType::Bmp:
        return BmpReader::read(choice.fileName);
    case PictureType::Jpeg:
        return JpegReader::read(choice.fileName, eightBitDisplay);
    case PictureType::Heif:
        return HeifReader::decode(contents());
    case PictureType::WebP:
        return WebpReader::decode(contents());
    case PictureType::Png:
        return PngReader::decode(contents());
    case PictureType::Tiff:
        return TiffReader::decode(contents());
    case PictureType::JpegXl:
        return JxlReader::decode(contents());
    }
    // Each case returns, so a new PictureType needs its own case above: reaching this point is
    // undefined behaviour.
    Q_UNREACHABLE();
    return QImage();
}

PictureFile::Preview PictureFile::readPreview(const PictureFileChoice &choice, bool eightBitDisplay, QSize atLeast)
{
    if (ExtensionRule::typeOf(choice) != ExtensionRule::PictureType::Jpeg) {
        QImage picture = read(choice, eightBitDisplay);
        // Taken before the move below, which would leave picture empty and its size lost.
        const QSize size = picture.size();
        return {std::move(picture), size};
    }
    const QByteArray data = RegularFile::read(choice.fileName, PictureSizeLimit::maxDecodedBytes);
    // Throws on data it can't decode, so the unchecked dereference of the frame below relies on
    // this call coming first.
    QImage picture = JpegReader::decodeReduced(data, eightBitDisplay, atLeast);
    // The header read above, as the decoding found it.
    const JpegReader::Frame frame = *JpegReader::frame(data);
    const QSize stored(frame.width, frame.height);
    // Orientations 5 to 8 swap the sides: a stored 4000 x 3000 with orientation 6 is reported as
    // 3000 x 4000, as the upright full picture would be.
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
    // The buffer writes straight into content, so content must be declared first and outlive it.
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    BmpWriter::write(pagePicture, buffer, dotsPerInch);
    return content;
}

bool PictureFile::eightBitDisplay()
{
    // Initialised once, even with several threads calling. Depth 8 gives true and 24 false; a call
    // before any screen is known would fix false for the whole run.
    static const bool eightBit = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen != nullptr && screen->depth() <= 8;
    }();
    return eightBit;
}

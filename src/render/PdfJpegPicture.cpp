#include "PdfJpegPicture.h"

#include "files/ExtensionRule.h"
#include "page/Failure.h"

#include <QFile>

std::optional<PdfJpegPicture> PdfJpegPicture::fromFile(const QString &fileName)
{
    if (!ExtensionRule::extensionDifferent(fileName))
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    const std::optional<JpegFrameHeader> frame = JpegFrameHeader::read(data);
    if (!frame || (frame->components != 1 && frame->components != 3))
        return std::nullopt;
    return PdfJpegPicture(std::move(data), *frame);
}

QByteArray PdfJpegPicture::putInto(const QByteArray &pdf) const
{
    return pdf;
}

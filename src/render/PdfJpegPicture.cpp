#include "PdfJpegPicture.h"

#include "files/ExtensionRule.h"
#include "files/PictureSizeLimit.h"
#include "files/RegularFile.h"
#include "page/Failure.h"


std::optional<PdfJpegPicture> PdfJpegPicture::fromFile(const QString &fileName)
{
    if (!ExtensionRule::extensionDifferent(fileName))
        return std::nullopt;
    QByteArray data;
    try {
        data = RegularFile::read(fileName, PictureSizeLimit::maxDecodedBytes);
    } catch (const Failure &) {
        // Reading the picture for the page then fails with the reason.
        return std::nullopt;
    }
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(data);
    // A photo to be turned or converted to sRGB is read so, and its own data would show
    // it otherwise: Qt's writer keeps those pixels.
    if (!frame || (frame->components != 1 && frame->components != 3) || frame->orientation != 1
        || !frame->iccProfile.isEmpty())
        return std::nullopt;
    return PdfJpegPicture(std::move(data), *frame);
}

namespace {

[[noreturn]] void notQtsPdf()
{
    throw Failure(QStringLiteral("the PDF page does not hold its picture as expected"));
}

qsizetype required(qsizetype at)
{
    if (at < 0)
        notQtsPdf();
    return at;
}

// The cross-reference table and the startxref value name every object by its byte
// offset; those after the replaced object move by delta.
void moveOffsetsAfter(QByteArray &pdf, qsizetype replacedAt, qsizetype delta)
{
    const qsizetype table = required(pdf.lastIndexOf("\nxref\n")) + 6;
    const qsizetype countAt = required(pdf.indexOf(' ', table)) + 1;
    const qsizetype entriesAt = required(pdf.indexOf('\n', countAt)) + 1;
    const int count = pdf.mid(countAt, entriesAt - 1 - countAt).trimmed().toInt();
    constexpr int entryLength = 20;
    if (entriesAt + qsizetype(count) * entryLength > pdf.size())
        notQtsPdf();
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = entriesAt + qsizetype(i) * entryLength;
        if (pdf.at(entry + 17) != 'n')
            continue;
        const qint64 offset = pdf.mid(entry, 10).toLongLong();
        if (offset > replacedAt)
            pdf.replace(entry, 10, QByteArray::number(offset + delta).rightJustified(10, '0'));
    }
    const qsizetype startAt = required(pdf.lastIndexOf("startxref\n")) + 10;
    const qsizetype startEnd = required(pdf.indexOf('\n', startAt));
    const qint64 start = pdf.mid(startAt, startEnd - startAt).trimmed().toLongLong();
    pdf.replace(startAt, startEnd - startAt, QByteArray::number(start + delta));
}

} // namespace

QByteArray PdfJpegPicture::putInto(const QByteArray &pdf) const
{
    const qsizetype image = pdf.indexOf("/Subtype /Image");
    if (image < 0 || pdf.indexOf("/Subtype /Image", image + 1) >= 0)
        notQtsPdf();
    // "N 0 obj" starts the line before the dictionary.
    const qsizetype objectAt = required(pdf.lastIndexOf("\n", required(pdf.lastIndexOf(" 0 obj\n", image)))) + 1;
    const QByteArray number = pdf.mid(objectAt, pdf.indexOf(' ', objectAt) - objectAt);
    const qsizetype streamAt = required(pdf.indexOf(">>\nstream\n", image)) + 10;
    // Qt's writer gives the length as an object of its own, written after the stream.
    const qsizetype lengthRef = required(pdf.indexOf("/Length ", image)) + 8;
    if (lengthRef > streamAt)
        notQtsPdf();
    const QByteArray lengthObject = "\n" + pdf.mid(lengthRef, pdf.indexOf(' ', lengthRef) - lengthRef) + " 0 obj\n";
    const qsizetype lengthAt = required(pdf.indexOf(lengthObject, streamAt)) + lengthObject.size();
    const qsizetype streamEnd = streamAt + pdf.mid(lengthAt, pdf.indexOf('\n', lengthAt) - lengthAt).toLongLong();
    static const QByteArray streamEndText("\nendstream\nendobj\n");
    if (!pdf.mid(streamEnd, streamEndText.size()).startsWith(streamEndText))
        notQtsPdf();
    const qsizetype objectEnd = streamEnd + streamEndText.size();

    const QByteArray replacement = number + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width "
        + QByteArray::number(m_frame.width) + "\n/Height " + QByteArray::number(m_frame.height)
        + "\n/BitsPerComponent 8\n/ColorSpace " + (m_frame.components == 1 ? "/DeviceGray" : "/DeviceRGB")
        + "\n/Length " + QByteArray::number(m_data.size()) + "\n/Filter /DCTDecode\n>>\nstream\n" + m_data
        + "\nendstream\nendobj\n";
    QByteArray result = pdf;
    result.replace(objectAt, objectEnd - objectAt, replacement);
    moveOffsetsAfter(result, objectAt, replacement.size() - (objectEnd - objectAt));
    return result;
}

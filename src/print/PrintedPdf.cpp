#include "PrintedPdf.h"

#include "page/Failure.h"
#include "print/PdfJpegPicture.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace PrintedPdf {

QByteArray withPhoto(const QByteArray &pdf, const PdfJpegPicture &photo)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("page", pdf.constData(), size_t(pdf.size()));
        photo.putInto(document);
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(written->getBuffer()), qsizetype(written->getSize()));
    } catch (const Failure &) {
        throw;
    } catch (const std::exception &failure) {
        throw Failure(QStringLiteral("the printed page cannot be finished: %1").arg(QString::fromUtf8(failure.what())));
    }
}

} // namespace PrintedPdf

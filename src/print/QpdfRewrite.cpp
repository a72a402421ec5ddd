// SPDX-License-Identifier: GPL-3.0-or-later
#include "QpdfRewrite.h"

#include "page/Failure.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace QpdfRewrite {

// Parses the PDF in memory, lets edit change the document and writes it to a new buffer, turning
// library exceptions into Failure.
QByteArray rewritten(const QByteArray &pdf, const std::function<void(QPDF &)> &edit, bool deterministicId,
                     const QString &what)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        // libqpdf reads from these bytes without copying them, so pdf must outlive document.
        document.processMemoryFile("page", pdf.constData(), size_t(pdf.size()));
        edit(document);
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.setDeterministicID(deterministicId);
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        // Copies the bytes, as the buffer is released on return.
        return QByteArray(reinterpret_cast<const char *>(written->getBuffer()), qsizetype(written->getSize()));
    } catch (const Failure &) {
        // Caught first, so that edit's own message is not wrapped in another.
        throw;
    } catch (const std::exception &failure) {
        throw Failure(QStringLiteral("%1 cannot be finished: %2").arg(what, QString::fromUtf8(failure.what())));
    }
}

} // namespace QpdfRewrite

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintedPdf.h"

#include "print/PdfJpegPicture.h"
#include "print/QpdfRewrite.h"

namespace PrintedPdf {

// Passes the PDF to QpdfRewrite with an edit that lets the photo put itself in; failures name "the
// printed page".
QByteArray withPhoto(const QByteArray &pdf, const PdfJpegPicture &photo)
{
    return QpdfRewrite::rewritten(pdf, [&](QPDF &document) { photo.putInto(document); }, false,
                                  QStringLiteral("the printed page"));
}

} // namespace PrintedPdf

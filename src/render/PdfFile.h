// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class PdfJpegPicture;

// The PDF file as it is written: Qt's page read by libqpdf, the frame's JPEG put in
// place of its placeholder, and written with the objects in the library's order and a
// document /ID derived from the content, so the same inputs give the same bytes. The
// creation date is SOURCE_DATE_EPOCH's when that is set (seconds since 1970, UTC). The
// document information dictionary is the file's only metadata: Qt's XMP stream is dropped.
namespace PdfFile {

// Fails with a RenderFailure of status BadOption when SOURCE_DATE_EPOCH is not a
// number of seconds, and with a Failure when the library cannot read pdf.
QByteArray finish(const QByteArray &qtPdf, const PdfJpegPicture *picture);

} // namespace PdfFile

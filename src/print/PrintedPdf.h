#pragma once

#include <QByteArray>

class PdfJpegPicture;

// The PDF of a print job, finished: the frame's JPEG put in place of its placeholder.
namespace PrintedPdf {

// Fails with a Failure when the library cannot read pdf or it does not hold the
// placeholder as expected.
QByteArray withPhoto(const QByteArray &pdf, const PdfJpegPicture &photo);

} // namespace PrintedPdf

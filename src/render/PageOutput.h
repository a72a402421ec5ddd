#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes a page picture to a file chosen by its name: ".bmp" (any case) BMP and any
// other name JPEG, through the program's own writers; ".png" (any case) PNG. Every file
// is written as the program writes its own, so a failure leaves nothing half-written.
// Fails with a RenderFailure of status OutputNotWritable.
namespace PageOutput {

// A picture drawn at 96 dpi is written exactly as the program writes it; at any other
// resolution the file records it (BMP pixels per metre, PNG pHYs, JFIF density).
void write(const QImage &pagePicture, const QString &fileName, int dotsPerInch);

// Writes the finished PDF file.
void writePdf(const QByteArray &pdf, const QString &fileName);

} // namespace PageOutput

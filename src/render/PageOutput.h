// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RenderOptions.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes a page picture, BMP and JPEG through the program's own writers, and PDF pages.
// Every file is written as the program writes its own, so a failure leaves nothing
// half-written; "-" is standard output. Fails with a RenderFailure of status
// OutputNotWritable.
namespace PageOutput {

// A picture drawn at 96 dpi is written exactly as the program writes it; at any other
// resolution the file records it (BMP pixels per metre, PNG pHYs, JFIF density).
void write(const QImage &pagePicture, RenderOptions::PictureFormat format, const QString &fileName, int dotsPerInch);

// Writes the finished PDF file.
void writePdf(const QByteArray &pdf, const QString &fileName);

} // namespace PageOutput

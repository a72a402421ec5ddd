// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PdfJpegPicture.h"

#include <QByteArray>
#include <QImage>
#include <optional>

// A photo that a lossy codec made, coded again as JPEG for a PDF page: as finely as a
// budget allows, the photo file's own weight in the page, so that a small file does not
// become a large PDF.
namespace PhotoRecoding {

// The quality range searched: above the finest a second coding only adds bytes that
// print does not show; below the coarsest it shows in flat skies and skin, which is
// worth more than the budget, so a photo that does not fit there goes in at it.
constexpr int finestQuality = 92;
constexpr int coarsestQuality = 50;

// photo as JPEG (JpegWriter::encodePhoto) of at most budgetBytes: at the finest quality
// with its colour at full resolution when that fits, else with the colour at half
// resolution (which costs the eye least) at the highest quality in the range that fits,
// or at the coarsest when none does.
QByteArray jpegWithin(const QImage &photo, qint64 budgetBytes);

// photo as a PDF page's picture that adds at most budgetBytes to the page, objects and
// data: its colours through jpegWithin, and a transparent photo's alpha as the soft mask,
// without loss where that leaves the colours half the budget, else as a grey JPEG in a
// quarter of it. None when the PDF writer cannot take a picture so (PdfJpegPicture).
std::optional<PdfJpegPicture> pdfPictureWithin(const QImage &photo, qint64 budgetBytes);

} // namespace PhotoRecoding

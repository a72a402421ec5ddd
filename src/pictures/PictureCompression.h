// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How a picture file's pixels are coded, as far as copying them matters: a picture that
// a lossy codec made holds no detail that a second lossy coding, fine enough, would lose
// on paper, while one coded without loss should be kept so.
namespace PictureCompression {

// Whether the file at path, read by the format its name gives (ExtensionRule), is coded
// with loss: any HEIF (HEIC, AVIF), a WebP other than lossless WebP, a JPEG XL in its
// own colour space (VarDCT), a TIFF of JPEG-coded data; never a BMP or PNG. JPEG files
// are not asked about:
// their own data goes into a PDF. False for a file that cannot be read.
bool isLossy(const QString &path);

} // namespace PictureCompression

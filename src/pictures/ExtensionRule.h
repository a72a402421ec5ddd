#pragma once

#include "PictureFileChoice.h"

#include <QString>

// A picture file's format is decided by its name alone: a name whose extension is "bmp"
// in any case is BMP; "heic", "heif" and "avif" are HEIF, "webp" WebP, "png" PNG, "tif"
// and "tiff" TIFF, "jxl" JPEG XL, each in any case; every other name (no extension
// included) is JPEG.
namespace ExtensionRule {

enum class PictureType { Bmp, Jpeg, Heif, WebP, Png, Tiff, JpegXl };

// The text after the last dot of the file-name part; empty when that part has none.
QString extensionOf(const QString &fileName);

// The dialogs' ofExtensionDifferent flag: set when the extension differs from "bmp".
bool extensionDifferent(const QString &fileName);

// The format of the file a dialog's choice names.
PictureType typeOf(const PictureFileChoice &choice);

// The choice a picture dialog reports for this file name.
PictureFileChoice choiceFor(const QString &fileName);

} // namespace ExtensionRule

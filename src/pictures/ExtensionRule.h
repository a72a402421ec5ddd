#pragma once

#include "PictureFileChoice.h"

#include <QString>

// Whether a picture file is BMP or JPEG is decided by its name alone: a name whose
// extension is "bmp" in any case is BMP, every other name (no extension included) JPEG.
namespace ExtensionRule {

// The text after the last dot of the file-name part; empty when that part has none.
QString extensionOf(const QString &fileName);

// The dialogs' ofExtensionDifferent flag: set when the extension differs from "bmp".
bool extensionDifferent(const QString &fileName);

// The choice a picture dialog reports for this file name.
PictureFileChoice choiceFor(const QString &fileName);

} // namespace ExtensionRule

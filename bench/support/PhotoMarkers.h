// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// What phones add to a JPEG photo, for the benchmarks that compare such photos with the
// same photo plain.
namespace PhotoMarkers {

// Writes the JPEG file at path to out with an APPn marker of that code holding contents
// put after its start; false when either file fails.
bool writeWithMarker(const QString &path, const QString &out, int code, const QByteArray &contents);

// An EXIF block whose first IFD holds orientation 6, in Intel order (APP1).
QByteArray exifOrientation6();

// The ICC profile at profilePath as the one segment of an APP2 marker; empty when it
// cannot be read.
QByteArray iccMarker(const QString &profilePath);

} // namespace PhotoMarkers

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// One entry of a file dialog's type list: the text the user sees and the
// ";"-separated name patterns it lists, e.g. "Bitmaps (*.bmp)" with "*.bmp".
struct PictureFileType
{
    QString description;
    QString pattern;

    QStringList patterns() const { return pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

    // The extension of the first pattern, the one a name typed without an extension
    // is completed with; empty when that pattern names no fixed extension ("*.*").
    QString firstExtension() const;

    friend bool operator==(const PictureFileType &, const PictureFileType &) = default;
};

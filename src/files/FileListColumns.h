// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureFileType.h"

#include <QList>
#include <QStringList>

class QFileDialog;

// The columns of a picture file dialog's detail view, each made wide enough for what
// it shows, measured in the view's font and the user's language: a file name of 30
// characters with its icon, the size of any picture file, the type of each listed file
// type and of a folder, and the date. The file list is then wide enough for them all,
// and the side bar for its places.
class FileListColumns
{
public:
    // What each column is to show in full: the name column a name of 30 characters
    // with the extension of each listed type, the others the widest texts the dialog's
    // model writes there.
    static QStringList nameTexts(const QList<PictureFileType> &types);
    static QStringList sizeTexts();
    static QStringList typeTexts(const QFileDialog &dialog, const QList<PictureFileType> &types);
    static QStringList dateTexts();

    static void fit(QFileDialog &dialog, const QList<PictureFileType> &types);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureFileType.h"

#include <QImage>
#include <QList>
#include <QString>

// A picture file type the program knows: its extension (lower case), its description
// and the reader that draws it (none when nothing here can). A reader gives the
// picture in the file at a path, a null one or a thrown exception when it cannot.
struct PictureFormat
{
    using Reader = QImage (*)(const QString &path);

    QString extension;
    QString description;
    Reader reader = nullptr;
};

// The ordered list of known picture types. It feeds the open dialog's type list and
// the dialogs' preview panes; inserting a picture itself reads only BMP and JPEG.
class PictureFormatList
{
public:
    explicit PictureFormatList(QList<PictureFormat> formats);

    // The types in registration order: metafiles, enhanced metafiles, icons, bitmaps,
    // JPEG under "jpeg" and under "jpg". Bitmaps and JPEG are read exactly as inserting
    // a picture reads them; icons by Qt; metafiles have no reader on this platform.
    static const PictureFormatList &registered();

    const QList<PictureFormat> &formats() const { return m_formats; }

    // The open dialog's type list: one type per entry from the last entry to the
    // first, preceded, when there is more than one, by "All" with every pattern.
    QList<PictureFileType> fileTypes() const;

    // The entry for a file name's extension (any case), or null.
    const PictureFormat *formatOf(const QString &fileName) const;

private:
    QList<PictureFormat> m_formats;
};

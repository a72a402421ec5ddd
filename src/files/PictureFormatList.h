#pragma once

#include "PictureFileType.h"
#include "pictures/PictureFile.h"

#include <QImage>
#include <QList>
#include <QString>

// A picture file type the program knows: its extension (lower case), its description
// and the reader that draws it (none when nothing here can). A reader gives the
// picture in the file at a path, reduced where it can as far as it still covers
// atLeast (when not empty), with the picture's own size; a null picture or a thrown
// exception when it cannot. Readers run on any thread.
struct PictureFormat
{
    using Reader = PictureFile::Preview (*)(const QString &path, QSize atLeast);

    QString extension;
    QString description;
    Reader reader = nullptr;
};

// The ordered list of known picture types. It feeds the open dialog's type list and
// the dialogs' preview panes.
class PictureFormatList
{
public:
    // formats in registration order, and the photo formats listed after them.
    explicit PictureFormatList(QList<PictureFormat> formats, QList<PictureFormat> photoFormats = {});

    // The types in registration order: metafiles, enhanced metafiles, icons, bitmaps,
    // JPEG under "jpeg" and under "jpg"; then the photo formats: HEIC, HEIF, AVIF, WebP,
    // PNG, TIFF under "tif" and under "tiff", JPEG XL. Every type but icons and
    // metafiles is read exactly as inserting a picture reads it; icons by Qt; metafiles
    // have no reader on this platform.
    static const PictureFormatList &registered();

    // The open dialog's type list: one type per entry from the last entry to the
    // first, then one per photo format in its order, preceded, when there is more than
    // one, by "All" with every pattern in that order.
    QList<PictureFileType> fileTypes() const;

    // The entry for a file name's extension (any case), or null.
    const PictureFormat *formatOf(const QString &fileName) const;

private:
    QList<PictureFormat> m_formats;
    QList<PictureFormat> m_photoFormats;
};

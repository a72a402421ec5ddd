/*
 * Holds the table of known picture types and answers two questions from it: which entries a
 * dialog's type list shows, and which entry, with its reader, belongs to a file name. The readers
 * share one signature, so a caller can run whichever one formatOf leads to without knowing the
 * type.
 */
#include "PictureFormatList.h"

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"

#include <QImageReader>

namespace {

// The readers insertion uses, so that the preview shows what insertion takes.
PictureFile::Preview readPicture(const QString &path, QSize atLeast)
{
    // May run on a worker thread. The preview pane asks for eightBitDisplay in its constructor, so
    // here the call only returns the stored answer.
    return PictureFile::readPreview(ExtensionRule::choiceFor(path), PictureFile::eightBitDisplay(), atLeast);
}

// Read by the type its name gives, never by its content.
PictureFile::Preview readIcon(const QString &path, QSize)
{
    QImageReader reader(path, QByteArrayLiteral("ico"));
    // Without this Qt could fall back on the content and accept another format under an icon's
    // name.
    reader.setAutoDetectImageFormat(false);
    QImage icon = reader.read();
    // Taken before icon is moved into the result, which would leave it empty. A failed read gives
    // a null picture with an empty size.
    const QSize size = icon.size();
    return {std::move(icon), size};
}

} // namespace

PictureFormatList::PictureFormatList(QList<PictureFormat> formats, QList<PictureFormat> photoFormats)
    : m_formats(std::move(formats)), m_photoFormats(std::move(photoFormats))
{
}

const PictureFormatList &PictureFormatList::registered()
{
    // Entries with a null reader are still listed as types but get no preview. The order here
    // matters, as fileTypes walks this first list backwards.
    static const PictureFormatList list({
        {QStringLiteral("wmf"), QStringLiteral("Metafiles"), nullptr},
        {QStringLiteral("emf"), QStringLiteral("Enhanced Metafiles"), nullptr},
        {QStringLiteral("ico"), QStringLiteral("Icons"), readIcon},
        {QStringLiteral("bmp"), QStringLiteral("Bitmaps"), readPicture},
        {QStringLiteral("jpeg"), QStringLiteral("JPEG Image File"), readPicture},
        {QStringLiteral("jpg"), QStringLiteral("JPEG Image File"), readPicture},
    }, {
        {QStringLiteral("heic"), QStringLiteral("HEIC Image File"), readPicture},
        {QStringLiteral("heif"), QStringLiteral("HEIF Image File"), readPicture},
        {QStringLiteral("avif"), QStringLiteral("AVIF Image File"), readPicture},
        {QStringLiteral("webp"), QStringLiteral("WebP Image File"), readPicture},
        {QStringLiteral("png"), QStringLiteral("PNG Image File"), readPicture},
        {QStringLiteral("tif"), QStringLiteral("TIFF Image File"), readPicture},
        {QStringLiteral("tiff"), QStringLiteral("TIFF Image File"), readPicture},
        {QStringLiteral("jxl"), QStringLiteral("JPEG XL Image File"), readPicture},
    });
    return list;
}

QList<PictureFileType> PictureFormatList::fileTypes() const
{
    QList<PictureFileType> types;
    QStringList allPatterns;
    const auto add = [&](const PictureFormat &format) {
        const QString pattern = QLatin1String("*.") + format.extension;
        types.append({format.description + QLatin1String(" (") + pattern + QLatin1Char(')'), pattern});
        allPatterns.append(pattern);
    };
    for (auto format = m_formats.crbegin(); format != m_formats.crend(); ++format)
        add(*format);
    for (const PictureFormat &format : m_photoFormats)
        add(format);
    // "All" goes first, so the open dialog's 1-based index 1 selects it. Its pattern starts with
    // "*.jpg", the last registered entry, so that is also the extension tried for a name typed
    // without one.
    if (types.size() > 1) {
        const QString joined = allPatterns.join(QLatin1Char(';'));
        types.prepend({QLatin1String("All (") + joined + QLatin1Char(')'), joined});
    }
    return types;
}

const PictureFormat *PictureFormatList::formatOf(const QString &fileName) const
{
    const QString extension = ExtensionRule::extensionOf(fileName);
    if (extension.isEmpty())
        return nullptr;
    for (const QList<PictureFormat> *list : {&m_formats, &m_photoFormats}) {
        for (const PictureFormat &format : *list) {
            // The pointer leads into this object's own list and is valid only as long as the list
            // is.
            if (format.extension.compare(extension, Qt::CaseInsensitive) == 0)
                return &format;
        }
    }
    return nullptr;
}

/*
 * Decides a picture's format from its file name without opening the file. choiceFor records
 * whether the extension differs from "bmp", and typeOf later reads that flag before it looks at
 * the name.
 */
#include "ExtensionRule.h"

#include <QFileInfo>

namespace ExtensionRule {

QString extensionOf(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.b.PNG" gives "PNG" with its case kept, and "photo." gives an empty string, as does a name
    // without a dot.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool extensionDifferent(const QString &fileName)
{
    return extensionOf(fileName).compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0;
}

PictureType typeOf(const PictureFileChoice &choice)
{
    // The flag outranks the name: when it is clear, the extension is not examined.
    if (!choice.extensionDifferent)
        return PictureType::Bmp;
    static const struct
    {
        QLatin1String extension;
        PictureType type;
    } others[] = {
        {QLatin1String("heic"), PictureType::Heif}, {QLatin1String("heif"), PictureType::Heif},
        {QLatin1String("avif"), PictureType::Heif}, {QLatin1String("webp"), PictureType::WebP},
        {QLatin1String("png"), PictureType::Png},   {QLatin1String("tif"), PictureType::Tiff},
        {QLatin1String("tiff"), PictureType::Tiff}, {QLatin1String("jxl"), PictureType::JpegXl},
    };
    const QString extension = extensionOf(choice.fileName);
    for (const auto &other : others) {
        if (extension.compare(other.extension, Qt::CaseInsensitive) == 0)
            return other.type;
    }
    // Unlisted extensions end here, "bmp" included if the flag was set for it.
    return PictureType::Jpeg;
}

PictureFileChoice choiceFor(const QString &fileName)
{
    return {fileName, extensionDifferent(fileName)};
}

} // namespace ExtensionRule

#include "ExtensionRule.h"

#include <QFileInfo>

namespace ExtensionRule {

QString extensionOf(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool extensionDifferent(const QString &fileName)
{
    return extensionOf(fileName).compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0;
}

PictureFileChoice choiceFor(const QString &fileName)
{
    return {fileName, extensionDifferent(fileName)};
}

} // namespace ExtensionRule

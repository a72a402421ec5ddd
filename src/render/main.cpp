// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderTool.h"
#include "pictures/PictureFile.h"
#include "page/LibraryInternals.h"

#include <QApplication>
#include <QHashSeed>

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt's notes about the platform (no runtime folder, the offscreen plugin's limits) are
// not for the user: standard error carries the renderer's own failure line only, and
// the warning that a library has changed under a feature.
void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg
        || qstrcmp(context.category, LibraryInternals::category().categoryName()) == 0)
        qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    qtDefaultHandler = qInstallMessageHandler(keepOnlyCriticalMessages);
    // Qt's PDF writer numbers and names the fonts in the order of a hash; one seed for
    // every run keeps that order, and with it the file's bytes.
    QHashSeed::setDeterministicGlobalSeed();
    // Pages are drawn for no screen: always on Qt's own offscreen platform, whatever the
    // user's desktop names (a Wayland connection, for one, can keep the process from
    // ending), and at no screen's scale.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(scaling);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("almavera-render"));
    QApplication::setApplicationVersion(QStringLiteral(ALMAVERA_VERSION));
    // The display's depth is read once, before any window exists, as the program does.
    PictureFile::eightBitDisplay();
    return RenderTool::run(argc, argv);
}

#include "RenderTool.h"
#include "files/PictureFile.h"

#include <QApplication>

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt's notes about the platform (no runtime folder, the offscreen plugin's limits) are
// not for the user: standard error carries the renderer's own failure line only.
void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    qtDefaultHandler = qInstallMessageHandler(keepOnlyCriticalMessages);
    // No display is needed: pages are drawn off screen unless the user names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("almavera-render"));
    QApplication::setApplicationVersion(QStringLiteral(ALMAVERA_VERSION));
    // The display's depth is read once, before any window exists, as the program does.
    PictureFile::eightBitDisplay();
    return RenderTool::run(QApplication::arguments());
}

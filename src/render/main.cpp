#include "RenderTool.h"
#include "files/PictureFile.h"

#include <QApplication>
#include <QHashSeed>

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
    // Qt's PDF writer numbers and names the fonts in the order of a hash; one seed for
    // every run keeps that order, and with it the file's bytes.
    QHashSeed::setDeterministicGlobalSeed();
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

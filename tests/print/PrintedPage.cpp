#include "PrintedPage.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

int pageCountOf(const QString &pdfFile)
{
    QByteArray info;
    if (!runTool(QStringLiteral("pdfinfo"), {pdfFile}, &info))
        return 0;
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(info));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

PrintedPage::PrintedPage(const QString &pdfFile)
{
    m_pageCount = pageCountOf(pdfFile);
    QTemporaryDir work;
    const QString prefix = work.filePath(QStringLiteral("page"));
    if (!runTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                  pdfFile, prefix}))
        QTest::qFail("pdftoppm could not rasterise the printed file", __FILE__, __LINE__);
    m_raster = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QRect PrintedPage::inkBounds() const
{
    QRect bounds;
    for (int y = 0; y < m_raster.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(m_raster.constScanLine(y));
        for (int x = 0; x < m_raster.width(); ++x) {
            const QRgb pixel = line[x];
            if (qRed(pixel) < 250 || qGreen(pixel) < 250 || qBlue(pixel) < 250)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

PrintedPage::FolderState PrintedPage::pdfsIn(const QString &folder)
{
    FolderState state;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QFileInfo &file : files)
        state.insert(file.filePath(), file.lastModified());
    return state;
}

QString PrintedPage::waitForNewPdf(const QString &folder, const FolderState &before,
                                   int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const FolderState now = pdfsIn(folder);
        for (auto file = now.cbegin(); file != now.cend(); ++file) {
            const auto earlier = before.constFind(file.key());
            const bool written = earlier == before.cend() || earlier.value() != file.value();
            if (written && pageCountOf(file.key()) > 0)
                return file.key();
        }
        QThread::msleep(200);
    }
    return {};
}

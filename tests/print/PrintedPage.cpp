// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintedPage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Blocks until the program ends, for at most 30 seconds. A program that cannot start, times out,
// crashes or exits with a non-zero code gives false, and output is then left untouched.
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

} // namespace

// Gives 0 both when pdfinfo fails and when its output has no page line, so callers cannot tell the
// two apart.
int PrintedPage::pageCountOf(const QString &pdfFile)
{
    QByteArray info;
    if (!runTool(QStringLiteral("pdfinfo"), {pdfFile}, &info))
        return 0;
    // MultilineOption lets ^ match at the start of any line, since the page line is not the first:
    // "Pages:   3" gives 3.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(info));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

PrintedPage::PrintedPage(const QString &pdfFile)
{
    m_pageCount = pageCountOf(pdfFile);
    // Holds the tools' output only while the constructor runs; the pictures are loaded into memory
    // before it is removed.
    QTemporaryDir work;
    const QString prefix = work.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number, so the result is exactly the prefix plus
    // ".png". qFail records the failure but does not leave the constructor, and m_raster is then a
    // null image.
    if (!runTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                  pdfFile, prefix}))
        QTest::qFail("pdftoppm could not rasterise the printed file", __FILE__, __LINE__);
    // inkBounds() reads the scan lines as QRgb, which needs this 32-bit format.
    m_raster = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);

    QByteArray list;
    if (!runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfFile}, &list))
        QTest::qFail("pdfimages could not list the pictures of the printed file", __FILE__, __LINE__);
    // Two heading lines, then one line per picture; the coding is the ninth column.
    const QList<QByteArray> lines = list.split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // Runs of padding collapse to one space, so "1 0 image 640 480 rgb 3 8 jpeg no" has "jpeg"
        // at index 8. The empty piece after the last newline has too few columns and is skipped.
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() > 8)
            m_imageCodings.append(QString::fromLatin1(columns[8]));
    }
    const QString picturePrefix = work.filePath(QStringLiteral("picture"));
    // The list covers the whole document, but only page 1 is extracted here. If its pictures are
    // all on later pages, no -000 file appears and m_firstImage stays null.
    if (!m_imageCodings.isEmpty()
        && runTool(QStringLiteral("pdfimages"),
                   {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), pdfFile, picturePrefix}))
        m_firstImage = QImage(picturePrefix + QStringLiteral("-000.png"))
                           .convertToFormat(QImage::Format_RGB32);
}

QRect PrintedPage::inkBounds() const
{
    // Starts as a null rectangle, which a blank page returns unchanged. Ink at just (10, 20) and
    // (12, 25) gives a 3 by 6 rectangle at (10, 20), in raster pixels.
    QRect bounds;
    for (int y = 0; y < m_raster.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(m_raster.constScanLine(y));
        for (int x = 0; x < m_raster.width(); ++x) {
            const QRgb pixel = line[x];
            // One channel below 250 is enough to count as ink; near-white shades from 250 up are
            // taken as paper.
            if (qRed(pixel) < 250 || qGreen(pixel) < 250 || qBlue(pixel) < 250)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

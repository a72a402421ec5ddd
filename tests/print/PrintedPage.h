#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

// A printed PDF as poppler's tools see it: its page count and its first page
// rasterised at 100 dpi.
class PrintedPage
{
public:
    static constexpr int dpi = 100;

    // Fails the current test when the tools cannot read the file.
    explicit PrintedPage(const QString &pdfFile);

    int pageCount() const { return m_pageCount; }
    const QImage &raster() const { return m_raster; }
    // The smallest rectangle holding every pixel that is not white.
    QRect inkBounds() const;

    // The PDFs in a folder with their modification times.
    using FolderState = QHash<QString, QDateTime>;
    static FolderState pdfsIn(const QString &folder);
    // Waits until a PDF in `folder` that is new or rewritten since `before` can be read by
    // poppler; empty after the timeout. cups-pdf names files after the job number, which
    // starts again with every server, so a name may come back.
    static QString waitForNewPdf(const QString &folder, const FolderState &before,
                                 int timeoutMs);

private:
    int m_pageCount = 0;
    QImage m_raster;
};

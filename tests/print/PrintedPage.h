#pragma once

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

    // Waits until a PDF that is not in `before` appears in `folder` and poppler can read
    // it; empty after the timeout.
    static QString waitForNewPdf(const QString &folder, const QStringList &before,
                                 int timeoutMs);
    static QStringList pdfsIn(const QString &folder);

private:
    int m_pageCount = 0;
    QImage m_raster;
};

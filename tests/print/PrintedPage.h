// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// A printed PDF as poppler's tools see it: its page count, its first page rasterised
// at 100 dpi, and the pictures it holds.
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

    // How each picture in the file is coded, as pdfimages names it ("image" for plain
    // pixels, "jpeg" for JPEG).
    const QStringList &imageCodings() const { return m_imageCodings; }
    // The file's first picture at its own pixel size, as it is coded in the file.
    const QImage &firstImage() const { return m_firstImage; }

    // 0 when poppler cannot read the file (yet).
    static int pageCountOf(const QString &pdfFile);

private:
    int m_pageCount = 0;
    QImage m_raster;
    QStringList m_imageCodings;
    QImage m_firstImage;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QScrollArea>

class Page;
struct PageLayout;

// The client area of a page window: the page, scrolled when the layout allows it and
// the area is smaller than the page, cut at the right and bottom otherwise.
class PageView : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageView(const PageLayout &layout, QWidget *parent = nullptr);

    Page &page() const { return *m_page; }

    // A new picture of the client area as it stands, drawn afresh by the elements
    // themselves (never read from the screen). Empty for an empty client area. At
    // another resolution than the screen's 96 dpi the same layout is drawn at that
    // scale, and the picture records its resolution.
    QImage CapturePagePicture(int dotsPerInch = 96) const;

private:
    Page *m_page;
};

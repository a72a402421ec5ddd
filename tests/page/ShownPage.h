// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/Page.h"
#include "page/PageLayout.h"
#include "page/PageView.h"

#include <QTest>

// A page shown in a client area of the given size, as a page window shows it.
class ShownPage
{
public:
    ShownPage(const PageLayout &layout, QSize clientSize) : view(layout)
    {
        view.resize(clientSize);
        view.show();
        // An empty client area is never exposed; every other one must be.
        if (!clientSize.isEmpty() && !QTest::qWaitForWindowExposed(&view))
            qFatal("the page was never shown");
    }

    static QSize portraitClient() { return {492, 692}; }
    static QSize landscapeClient() { return {746, 488}; }

    Page &page() { return view.page(); }
    QImage capture() const { return view.CapturePagePicture(); }

    PageView view;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HeadlessServices.h"
#include "RenderOptions.h"

#include <memory>

class PageWindow;

// One page window that nobody sees, made and shown once and then drawn in for page
// after page: for a caller that renders many pages of the same settings but for the
// picture, such as the PDF page's fuzz target, which would otherwise spend a fifth
// of each input making the window (its menus above all). Each page applies
// its settings anew, so a page differs from one in a window of its own only by what a
// setting that is not given leaves over from the page before.
class KeptPageWindow
{
public:
    KeptPageWindow();
    ~KeptPageWindow();
    KeptPageWindow(const KeptPageWindow &) = delete;
    KeptPageWindow &operator=(const KeptPageWindow &) = delete;

    // The window of that layout, made at the first call and the same one after; a
    // window of the other layout is made in place of one kept.
    PageWindow &window(RenderOptions::Layout layout);

private:
    HeadlessServices m_services;
    std::unique_ptr<PageWindow> m_window;
    RenderOptions::Layout m_layout = RenderOptions::Layout::Portrait;
};

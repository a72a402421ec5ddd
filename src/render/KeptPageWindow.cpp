// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeptPageWindow.h"

#include "PageRenderer.h"
#include "forms/PageWindow.h"

KeptPageWindow::KeptPageWindow() = default;
KeptPageWindow::~KeptPageWindow() = default;

PageWindow &KeptPageWindow::window(RenderOptions::Layout layout)
{
    if (!m_window || layout != m_layout) {
        // The old window goes first; if making the new one throws, m_window stays empty and the
        // next call tries again.
        m_window.reset();
        m_window = PageRenderer::shownWindow(layout, m_services.services());
        m_layout = layout;
    }
    return *m_window;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HeadlessServices.h"
#include "RenderOptions.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class KeptPageWindow;
class PageView;
class PageWindow;

// Makes page pictures as the program makes them: the real page window of the chosen
// layout, shown (so its client area has the window's real size and January's grid is
// the active control), the settings applied through the page's editing commands, and
// the client area handed on to be drawn.
class PageRenderer
{
public:
    // Each page in a window of its own, as the program opens it, or all in the one
    // window that `kept` keeps.
    explicit PageRenderer(const RenderOptions &options, KeptPageWindow *kept = nullptr)
        : m_options(options), m_kept(kept)
    {
    }

    // A new page window of the layout, shown and settled.
    static std::unique_ptr<PageWindow> shownWindow(RenderOptions::Layout layout, const PageWindow::Services &services);

    // The landscape page's client area: its 746 x 512 window under openbox's frame (1
    // pixel left and right, 20 on top, 5 at the bottom) less a one-row menu bar.
    static constexpr QSize landscapeClientArea{744, 468};

    // Makes the page for the given year text, or for the current year without one, and
    // hands its client area to draw while the window lives. A year the grids do not take
    // fails with BadOption, a picture that cannot be read with PictureNotReadable.
    void render(const std::optional<QString> &year, const std::function<void(const PageView &)> &draw);

    // Gives the pages this picture in place of the picture file's, which is then not read.
    void usePicture(QImage picture) { m_picture = std::move(picture); }

    // The pages' picture: the picture file's, read at the first call, or the one given.
    // Fails as render does when the file cannot be read.
    const QImage &picture();

private:
    void apply(PageWindow &window, const std::optional<QString> &year);

    const RenderOptions &m_options;
    KeptPageWindow *m_kept;
    HeadlessServices m_services;
    // The picture file is read once, at the first page that needs it.
    std::optional<QImage> m_picture;
};

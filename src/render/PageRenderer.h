#pragma once

#include "HeadlessServices.h"
#include "RenderOptions.h"

#include <QImage>
#include <optional>

class PageWindow;

// Makes page pictures as the program makes them: the real page window of the chosen
// layout, shown (so its client area has the window's real size and January's grid is
// the active control), the settings applied through the page's editing commands, and
// the client area captured.
class PageRenderer
{
public:
    explicit PageRenderer(const RenderOptions &options) : m_options(options) {}

    // The page picture for the given year text. A year the year command refuses fails
    // with BadOption, a picture that cannot be read with PictureNotReadable.
    QImage render(const std::optional<QString> &year);

private:
    void apply(PageWindow &window, const std::optional<QString> &year);
    const QImage &picture();

    const RenderOptions &m_options;
    HeadlessServices m_services;
    // The picture file is read once, at the first page that needs it.
    std::optional<QImage> m_picture;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaperSheet.h"

#include <QByteArray>
#include <optional>

class PageView;

// A client area as one vector PDF page: the elements draw themselves onto it as they draw
// on the screen, so text stays text in its embedded font, lines and fills stay vectors,
// and the picture is embedded once at its own pixel size, clipped to the frame: without
// loss, or, with lossyPicture (a transparent picture a lossy codec made), coded as
// JPEG by Qt's writer, which keeps it within a few levels at a tenth of the size.
// Without paper the page has the client area's size at 96 dpi. The document's title is
// the page's title, the year.
namespace PdfPage {

QByteArray draw(const PageView &view, const std::optional<PaperSheet> &paper, bool lossyPicture = false);

} // namespace PdfPage

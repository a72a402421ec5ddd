// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QPDF;

// A PDF from Qt's writer read by libqpdf, changed and written again: how the print job
// and the renderer's PDF page put the frame's JPEG in place of its placeholder.
namespace QpdfRewrite {

// pdf as edit leaves it. With deterministicId the writer derives the document /ID from
// the content. A failure of the library throws Failure "<what> cannot be finished: ...";
// a Failure of edit's own passes unchanged.
QByteArray rewritten(const QByteArray &pdf, const std::function<void(QPDF &)> &edit, bool deterministicId,
                     const QString &what);

} // namespace QpdfRewrite

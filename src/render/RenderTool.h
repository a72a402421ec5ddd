// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class KeptPageWindow;

// One run of almavera-render: reads the command line, renders and writes each page in
// turn, and reports a failure as one line on standard error. Pages already written
// stay when a later one fails; the failing one leaves no file behind. The failure's
// line shows no character that does not print (QuotedExcerpt::safeLine).
namespace RenderTool {

// The exit status: 0 when every page was written, else RenderFailure's status. Every
// page is drawn in `kept`'s window when one is given, else in a window of its own.
int run(const QStringList &arguments, KeptPageWindow *kept = nullptr);

// The same for the process's own command line, refused with BadOption when an argument
// cannot pass through Qt's text unchanged (ArgumentBytes).
int run(int argc, const char *const *argv);

} // namespace RenderTool

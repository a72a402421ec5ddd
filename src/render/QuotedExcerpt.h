#pragma once

#include <QString>

// A piece of outside text made safe for a one-line message on a terminal: at most a
// short start of it, every character that does not print (NUL, ESC, BEL, other
// controls, invalid bytes' replacements included) shown as a \xHH or \uHHHH escape, so
// that no byte of it reaches the terminal as a command and no message grows with it.
namespace QuotedExcerpt {

// The text escaped, cut after maxCharacters of its own characters with "…" added.
QString of(const QString &text, qsizetype maxCharacters = 40);

} // namespace QuotedExcerpt

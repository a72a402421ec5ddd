#pragma once

#include <QString>

// A piece of outside text made safe for a one-line message on a terminal: every
// character that does not print (NUL, ESC, BEL, other controls, the replacements of
// invalid bytes included) shown as a \xHH or \uHHHH escape and a backslash doubled, so
// that no byte of it reaches the terminal as a command; and only a short start of it,
// so that no message grows with the text.
namespace QuotedExcerpt {

// The escaped text, or as much of its start as fits maxLength characters (escapes
// counted at their length) with "…" added.
QString of(const QString &text, qsizetype maxLength = 40);

} // namespace QuotedExcerpt

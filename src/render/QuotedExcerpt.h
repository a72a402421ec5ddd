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

// The same for text given as bytes that need not be UTF-8, such as a name on the
// command line: each byte that is not part of a UTF-8 character shown as \xHH.
QString ofBytes(const QByteArray &bytes, qsizetype maxLength = 200);

// A whole message made safe the same way, for the outside text that reaches it
// unquoted (a file name inside a system message): every character that does not print
// escaped, backslashes left as they are, since quoted excerpts in it already show
// theirs doubled; and no longer than maxLength.
QString safeLine(const QString &message, qsizetype maxLength = 2000);

} // namespace QuotedExcerpt

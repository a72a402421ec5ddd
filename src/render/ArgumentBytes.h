#pragma once

#include <QString>
#include <optional>

// The command line as its bytes came. Qt makes text of every argument as UTF-8, and a
// byte that is not part of a UTF-8 character turns into U+FFFD there, so a name holding
// one would be read or written under another name. Such an argument is refused.
namespace ArgumentBytes {

// The message refusing the first argument that does not come back from Qt's text as
// the bytes given, the argument quoted with those bytes as \xHH; none when all do.
std::optional<QString> refusal(int argc, const char *const *argv);

} // namespace ArgumentBytes

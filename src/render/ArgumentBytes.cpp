/*
 * Checks the command line for the first argument whose bytes change on a round trip through Qt's
 * text.
 */
#include "ArgumentBytes.h"

#include "QuotedExcerpt.h"

#include <QFile>

namespace ArgumentBytes {

std::optional<QString> refusal(int argc, const char *const *argv)
{
    // Starts at 1, as argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        if (QFile::encodeName(QFile::decodeName(given)) != given)
            return QStringLiteral("'%1' is not UTF-8 text: names and values must be, so that a file is read and "
                                  "written under the very name given")
                .arg(QuotedExcerpt::ofBytes(given));
    }
    return std::nullopt;
}

} // namespace ArgumentBytes

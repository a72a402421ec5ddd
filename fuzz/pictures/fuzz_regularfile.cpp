// Puts something under a picture's file name as the input's first byte chooses: a
// regular file holding the rest of the input, a named pipe, a link to /dev/zero, to
// /dev/null or to a missing file, a folder, or a link to a regular file, and reads it
// with RegularFile, allowed as many bytes as the second byte says (times 4).
//
// It may refuse by throwing Failure. It may not crash, hang (10 s, as a pipe's open
// would), leak, read or write outside its buffers, allocate over 256 MiB at once or
// keep over 2 GiB resident (run_fuzzer.sh holds it to those bounds). A regular file,
// or a link to one, within the allowance must read as exactly its contents; one over
// it must be refused "Out of memory"; anything else "Not a regular file" or, when it
// does not exist, "Cannot open file".
#include "InputFile.h"
#include "pictures/RegularFile.h"
#include "page/Failure.h"

#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

namespace {

enum class Kind { Regular, Pipe, Zero, Null, Missing, Folder, LinkToRegular, Count };

QString expectedFailure(Kind kind, bool tooLarge)
{
    switch (kind) {
    case Kind::Regular:
    case Kind::LinkToRegular:
        return tooLarge ? QStringLiteral("Out of memory") : QString();
    case Kind::Missing:
        return QStringLiteral("Cannot open file");
    default:
        return QStringLiteral("Not a regular file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static InputFile input("contents.dat");
    const auto kind = Kind(data[0] % uint8_t(Kind::Count));
    const qint64 maxBytes = qint64(data[1]) * 4;
    const QByteArray contents(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const QString regular = input.holding(data + 2, size - 2);
    const QString path = input.folder() + QStringLiteral("/picture");
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Regular:
        break;
    case Kind::Pipe:
        if (::mkfifo(native.constData(), 0600) != 0)
            std::abort();
        break;
    case Kind::Zero:
    case Kind::Null:
    case Kind::Missing:
    case Kind::LinkToRegular: {
        const QString target = kind == Kind::Zero ? QStringLiteral("/dev/zero")
            : kind == Kind::Null                  ? QStringLiteral("/dev/null")
            : kind == Kind::Missing               ? input.folder() + QStringLiteral("/missing")
                                                  : regular;
        if (!QFile::link(target, path))
            std::abort();
        break;
    }
    case Kind::Folder:
        if (!QDir().mkdir(path))
            std::abort();
        break;
    case Kind::Count:
        std::abort();
    }
    const QString &read = kind == Kind::Regular ? regular : path;

    QString failure;
    QByteArray got;
    try {
        got = RegularFile::read(read, maxBytes);
    } catch (const Failure &refusal) {
        failure = refusal.message();
    }
    if (kind != Kind::Regular && ::remove(native.constData()) != 0)
        std::abort();

    const QString expected = expectedFailure(kind, contents.size() > maxBytes);
    if (expected.isEmpty() ? !failure.isEmpty() || got != contents : !failure.startsWith(expected))
        std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary command lines to the renderer's command-line parser: the input,
// split at NUL bytes, is the argument list after the program's name.
//
// It may refuse a command line by throwing RenderFailure of status BadOption, nothing
// else. It may not crash, hang (10 s), leak, touch memory out of bounds or allocate
// beyond run_fuzzer.sh's bounds, and the settings of a command line it accepts must
// hold together: an output name, one with %Y for a range of years, a picture for a
// stretch, a resolution from 72 to 1200.
#include "render/RenderCommandLine.h"
#include "render/RenderFailure.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// Parsing reads the holiday files a command line names (no more than a regular file's
// first MiB) and writes nothing, so it runs in whatever folder the fuzzer runs in.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments{QStringLiteral("almavera-render")};
    arguments += QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QChar(0));
    RenderCommandLine commandLine;
    try {
        if (commandLine.parse(arguments) != RenderCommandLine::Request::Render)
            return 0;
    } catch (const RenderFailure &failure) {
        require(failure.status() == RenderFailure::BadOption);
        return 0;
    }
    const RenderOptions &options = commandLine.options();
    require(!options.out.isEmpty());
    require(!options.years || options.out.contains(QLatin1String("%Y")));
    require(!options.stretch || options.picture);
    require(options.dotsPerInch >= 72 && options.dotsPerInch <= 1200);
    return 0;
}

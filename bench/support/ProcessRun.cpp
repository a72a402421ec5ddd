// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessRun.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Forks, executes the program in the child and waits for it with wait4, which reports the peak
// memory of that child alone. execv does not search PATH, so program must be a path.
ProcessRun ProcessRun::of(const QString &program, const QStringList &arguments)
{
    // Holds the bytes that argv points into until the exec.
    std::vector<QByteArray> owned{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        owned.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const ProcessRun run{timer.nsecsElapsed() / 1e9, usage.ru_maxrss};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))));
    return run;
}

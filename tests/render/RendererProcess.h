// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStringList>

// One run of the almavera-render executable built with the tests, on the offscreen
// platform that the tests run on.
struct RendererProcess
{
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;

    // environment: NAME=VALUE settings added to the test's own environment. A run that
    // takes longer than timeout milliseconds is ended and gives exit code -1.
    static RendererProcess run(const QStringList &arguments, const QStringList &environment = {},
                               int timeout = 60000)
    {
        QProcess process;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString &setting : environment) {
            const qsizetype equals = setting.indexOf(QLatin1Char('='));
            variables.insert(setting.left(equals), setting.mid(equals + 1));
        }
        process.setProcessEnvironment(variables);
        process.start(QStringLiteral(ALMAVERA_RENDER), arguments);
        RendererProcess result;
        if (!process.waitForFinished(timeout) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        return result;
    }

    // The exit code of a run whose messages are of no interest but to a reader of the
    // test's log: they are passed on as a warning.
    static int exitCodeOf(const QStringList &arguments)
    {
        const RendererProcess result = run(arguments);
        if (!result.standardError.isEmpty())
            qWarning("%s", result.standardError.constData());
        return result.exitCode;
    }
};

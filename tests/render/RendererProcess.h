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

    // environment: NAME=VALUE settings added to the test's own environment.
    static RendererProcess run(const QStringList &arguments, const QStringList &environment = {})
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
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        return result;
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTest>

// The program's --help and --version, run as users run them: with no display to open,
// where making the program's windows would abort on Qt's X11 platform.
class TestInformationRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answeredWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << false;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << false;
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << true;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << true;
        QTest::newRow("-?") << QStringList{QStringLiteral("-?")} << true;
        QTest::newRow("after Qt's own option") << QStringList{QStringLiteral("-style"), QStringLiteral("Fusion"),
                                                              QStringLiteral("--help")} << true;
        QTest::newRow("both") << QStringList{QStringLiteral("--version"), QStringLiteral("--help")} << true;
    }

    void answeredWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Qt 6.8 warns on standard error in the C locale, which a bare root has; a user's
        // session has a UTF-8 one.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ALMAVERA_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString());
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        if (help) {
            // Qt names the program as it was started.
            QVERIFY2(output.startsWith(QStringLiteral("Usage: " ALMAVERA_PROGRAM " [options]\n")), qPrintable(output));
            for (const char *option : {"-h, --help", "-v, --version"})
                QVERIFY2(output.contains(QLatin1String(option)), option);
            QVERIFY2(!output.contains(QStringLiteral("--help-all")), qPrintable(output));
        } else {
            QCOMPARE(output, QStringLiteral("almavera " ALMAVERA_VERSION "\n"));
        }
    }
};

QTEST_GUILESS_MAIN(TestInformationRequest)
#include "tst_informationrequest.moc"

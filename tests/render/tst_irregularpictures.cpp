// SPDX-License-Identifier: GPL-3.0-or-later
#include "RendererProcess.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

// A picture named on the command line that is not a regular file: a pipe no one writes
// into, an endless device, a character device. The renderer refuses it at once with the
// status of a bad input, whatever it writes; a renderer that waits or reads on
// is ended by RendererProcess's timeout and fails here.
class TestIrregularPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char *name : {"fifo.jpg", "fifo.bmp"})
            QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QLatin1String(name))).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir.filePath(QStringLiteral("zero.jpg"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir.filePath(QStringLiteral("zero.bmp"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_dir.filePath(QStringLiteral("null.jpg"))));
    }

    void refusedAtOnce_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("out");
        for (const char *picture : {"fifo.jpg", "fifo.bmp", "zero.jpg", "zero.bmp", "null.jpg"})
            for (const char *out : {"page.png", "page.pdf"})
                QTest::addRow("%s to %s", picture, out) << QString::fromLatin1(picture) << QString::fromLatin1(out);
    }

    void refusedAtOnce()
    {
        QFETCH(QString, picture);
        QFETCH(QString, out);
        const QString path = m_dir.filePath(picture);
        const RendererProcess run = RendererProcess::run(
            {QStringLiteral("--picture"), path, QStringLiteral("--out"), m_dir.filePath(out)});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QString::fromUtf8(run.standardError),
                 QStringLiteral("almavera-render: --picture: cannot read '%1': Not a regular file\n").arg(path));
        QVERIFY(!QFile::exists(m_dir.filePath(out)));
    }

private:
    QTemporaryDir m_dir;
};

ALMAVERA_TEST_MAIN(TestIrregularPictures)
#include "tst_irregularpictures.moc"

/*
 * Checks that the picture readers turn down anything but an ordinary file of bounded size, and
 * that they say why. The set-up step fills a temporary directory with pipes, links, a folder and
 * an oversized file. A table then pairs the readers with those names, and one test body compares
 * the failure message of each pair with the expected text. A separate test covers what
 * RegularFile::read must still accept, including the exact size limit.
 */
#include "TestMain.h"

#include "pictures/BmpReader.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureSizeLimit.h"
#include "pictures/RegularFile.h"
#include "page/Failure.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

namespace {

using Reader = std::function<void(const QString &)>;

// The message of the failure reading path gives, empty when it gives none.
QString failureOf(const Reader &read, const QString &path)
{
    // Only a Failure is caught here, so an exception of another type passes on to the caller
    // instead of being compared as a message.
    try {
        read(path);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return QString();
}

} // namespace

// Pictures that are not ordinary files: each is refused at once, without waiting for a
// pipe's writer (a hang here ends in the test's timeout) or reading an endless device.
class TestRegularFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void readsRegularFilesAndLinksToThem();

private:
    // Shared by all the tests and deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestRegularFile::initTestCase()
{
    // A failed check in initTestCase keeps Qt Test from running the test functions, so they can
    // rely on these files being there.
    QVERIFY(m_dir.isValid());
    for (const char *name : {"fifo.jpg", "fifo.bmp", "fifo"})
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QString::fromLatin1(name))).constData(), 0600), 0);
    for (const char *name : {"zero.jpg", "zero.bmp"})
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir.filePath(QString::fromLatin1(name))));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), m_dir.filePath(QStringLiteral("null.jpg"))));
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("fifo.jpg")), m_dir.filePath(QStringLiteral("tofifo.jpg"))));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.jpg")));
    // Sparse: larger than any picture, without taking the disk.
    QFile huge(m_dir.filePath(QStringLiteral("huge.jpg")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over the limit that the table hands to RegularFile::read, so the file is refused by
    // the smallest possible margin.
    QVERIFY(huge.resize(PictureSizeLimit::maxDecodedBytes + 1));
    huge.close();
}

void TestRegularFile::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    // Reader takes just a path, so the size limit is bound here; the returned data is dropped
    // because only the failure matters.
    const Reader regularFile = [](const QString &path) { RegularFile::read(path, PictureSizeLimit::maxDecodedBytes); };
    const Reader jpeg = [](const QString &path) { JpegReader::read(path, false); };
    const Reader bmp = [](const QString &path) { BmpReader::read(path); };
    const QString notRegular = QStringLiteral("Not a regular file");
    const QString tooLarge = QStringLiteral("Out of memory");
    const struct
    {
        const char *name;
        Reader read;
    } readers[] = {{"RegularFile", regularFile}, {"JpegReader", jpeg}, {"BmpReader", bmp}};
    // Three readers with eight names each give 24 rows. Every reader gets every name whatever its
    // extension, so BmpReader is also handed .jpg names.
    for (const auto &reader : readers) {
        QTest::addRow("%s: named pipe", reader.name) << reader.read << QStringLiteral("fifo.jpg") << notRegular;
        QTest::addRow("%s: named pipe .bmp", reader.name) << reader.read << QStringLiteral("fifo.bmp") << notRegular;
        QTest::addRow("%s: link to a named pipe", reader.name) << reader.read << QStringLiteral("tofifo.jpg") << notRegular;
        QTest::addRow("%s: link to /dev/zero", reader.name) << reader.read << QStringLiteral("zero.jpg") << notRegular;
        QTest::addRow("%s: link to /dev/null", reader.name) << reader.read << QStringLiteral("null.jpg") << notRegular;
        QTest::addRow("%s: folder", reader.name) << reader.read << QStringLiteral("folder.jpg") << notRegular;
        QTest::addRow("%s: larger than any picture", reader.name) << reader.read << QStringLiteral("huge.jpg") << tooLarge;
        // The directory is left as %1 here and filled in by the test body. No step creates
        // missing.jpg.
        QTest::addRow("%s: missing", reader.name) << reader.read << QStringLiteral("missing.jpg")
                                                  << QStringLiteral("Cannot open file %1/missing.jpg");
    }
}

void TestRegularFile::refusesWhatIsNotARegularFile()
{
    QFETCH(Reader, read);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // A reader that accepts the file yields an empty string, which matches no expected message and
    // so fails the row. Messages without %1 come through arg() unchanged.
    QCOMPARE(failureOf(read, m_dir.filePath(name)), message.arg(m_dir.path()));
}

void TestRegularFile::readsRegularFilesAndLinksToThem()
{
    const QByteArray contents("a small ordinary file\n");
    QFile file(m_dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    // Closing flushes the buffered bytes, so the reads below see the whole file.
    file.close();
    QVERIFY(QFile::link(file.fileName(), m_dir.filePath(QStringLiteral("link.txt"))));
    QFile empty(m_dir.filePath(QStringLiteral("empty.txt")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    QCOMPARE(RegularFile::read(file.fileName(), 100), contents);
    QCOMPARE(RegularFile::read(m_dir.filePath(QStringLiteral("link.txt")), 100), contents);
    // An empty file is a valid result, not a failure. QCOMPARE treats null and empty byte arrays
    // as equal, so either would pass.
    QCOMPARE(RegularFile::read(empty.fileName(), 100), QByteArray());
    // The limit is inclusive: the 22 bytes are accepted with a limit of 22, while the next check
    // refuses them with a limit of 5.
    QCOMPARE(RegularFile::read(file.fileName(), contents.size()), contents);
    QCOMPARE(failureOf([](const QString &path) { RegularFile::read(path, 5); }, file.fileName()),
             QStringLiteral("Out of memory"));
}

ALMAVERA_TEST_MAIN(TestRegularFile)
#include "tst_regularfile.moc"

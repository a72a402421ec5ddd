/*
 * Saves page pictures through PictureFile::writePagePicture and judges both the bytes written and
 * what becomes of the target. The format tests compare with the BMP layout, with cjpeg and with
 * other decoders. The file tests set up a target with certain links, owners, modes or free space,
 * save over it, and compare content, identity and folder listing with what was noted before. Where
 * exact listings or folder modes matter, a test has its own temporary folder, since the one in
 * m_dir is shared. Some cases depend on whether the test runs as root, and skip or switch user
 * accordingly.
 */
#include "FileContents.h"
#include "TestMain.h"

#include "ReferencePictures.h"

#include "pictures/BmpReader.h"
#include "pictures/ExtensionRule.h"
#include "pictures/JpegWriter.h"
#include "pictures/PictureFile.h"
#include "page/Failure.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>

#include <QProcess>

#include <cstdio>
#include <fcntl.h>
#include <jpeglib.h>
#include <jerror.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ReferencePictures;

namespace {

// At 24 bits a row has 111 bytes of pixels and one of padding.
constexpr int pictureWidth = 37; // odd, so that 24-bit rows need padding
constexpr int pictureHeight = 23;

using ExtensionRule::choiceFor;

// A failed check returns from this helper and not from the calling test. Data is complete on
// return, because the QFile closes as it goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// BMP numbers are little-endian, whatever the machine. There is no range check, so at + 4 must not
// exceed the size; u16 needs at + 2 likewise.
quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The failure message of a save, or an empty text when it succeeded.
QString saveFailure(const QImage &picture, const QString &path)
{
    // Turns the exception into a value, so that a test compares with an empty text for success or
    // with the exact message. Exceptions of other types pass through.
    try {
        PictureFile::writePagePicture(picture, choiceFor(path));
    } catch (const Failure &failure) {
        return failure.message();
    }
    return QString();
}

mode_t currentUmask()
{
    // The mask can be read only by setting it, so it is 0 for a moment and then put back; a file
    // created by another thread in between would get wider permissions.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// What a save must keep of a file it writes in place: the file itself, its links, its
// owner and its mode.
QList<qint64> identityOf(const QString &path)
{
    // The inode number tells a file written in place from a new one renamed over it, even when
    // name, owner and mode agree. Size and times are left out, as a save may change them.
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {qint64(status.st_ino), qint64(status.st_nlink), qint64(status.st_uid), qint64(status.st_gid),
            qint64(status.st_mode)};
}

// The user without root's rights who saves where root would write anyway.
const passwd &nobody()
{
    // Looked up once and kept. The account has to exist on the machine, because getpwnam returns
    // null for an unknown name and the result is dereferenced.
    static const passwd *user = getpwnam("nobody");
    return *user;
}

// The failure message of a save of the colourful picture of that size made by a user
// without root's rights (nobody, when the test runs as root), or an empty text.
QString unprivilegedSaveFailure(const QString &path, QSize size)
{
    // A process cannot easily give up root for one call and take it back, so the save runs in a
    // helper program that draws the same colourful picture from the width and height it is given.
    QStringList command;
    // Clearing the groups matters: group rights left from root could open files that the other
    // user may not write.
    if (geteuid() == 0)
        command << QStringLiteral("setpriv") << QStringLiteral("--reuid=nobody") << QStringLiteral("--regid=nogroup")
                << QStringLiteral("--clear-groups");
    command << QStringLiteral(ALMAVERA_SAVEPAGE) << path << QString::number(size.width())
            << QString::number(size.height());
    QProcess save;
    // The second parameter is a reference to the list, so the helper sees the arguments that
    // remain after takeFirst, without the program name.
    save.start(command.takeFirst(), command);
    // Any text other than an empty one reads as a failure to the caller, so a helper that hangs
    // beyond 30 seconds or crashes cannot pass for a successful save.
    if (!save.waitForFinished(30000) || save.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the save as another user did not finish");
    if (save.exitCode() == 0)
        return QString();
    // The Failure message is expected on standard output. Standard error steps in when that is
    // empty, for instance when setpriv itself could not start the helper.
    const QByteArray message = save.readAllStandardOutput();
    return message.isEmpty() ? QString::fromLocal8Bit(save.readAllStandardError()) : QString::fromUtf8(message);
}

// The JPEG markers of a file up to its first scan, in order.
QList<uchar> markersBeforeScan(const QByteArray &jpeg)
{
    QList<uchar> markers;
    // Skips the two bytes of the start marker, which has no length field.
    qsizetype at = 2;
    // A segment needs four bytes, two for the marker and two for the length; the loop ends quietly
    // on a short file or where no marker follows.
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        markers.append(marker);
        // Compressed data follows the scan header, and lengths no longer lead from marker to
        // marker there.
        if (marker == 0xDA)
            break;
        // The stored length counts its own two bytes but not the marker: a JFIF segment of length
        // 16 moves the position from 2 to 20.
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return markers;
}

} // namespace

class TestPictureWriting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bmpFollowsTheHeaderTable_data();
    void bmpFollowsTheHeaderTable();
    void jpegIsBaselineJfifAtQuality90();
    void jpegMatchesCjpegByteForByte_data();
    void jpegMatchesCjpegByteForByte();
    void jpegEncoderFailureTouchesNoFile();
    void cannotCreateFile_data();
    void cannotCreateFile();
    void replacesExistingFileKeepingItsPermissions_data();
    void replacesExistingFileKeepingItsPermissions();
    void newFileTakesTheUsualPermissions();
    void staleTemporaryOfTheSameNameIsRemoved();
    void streamTargetIsWrittenNotReplaced_data();
    void streamTargetIsWrittenNotReplaced();
    void writesInPlaceKeepingTheFile_data();
    void writesInPlaceKeepingTheFile();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();

private:
    QTemporaryDir m_dir;
    // The usual picture to save, 37 x 23 at 32 bits; initTestCase fills it before the data slots
    // that copy it run.
    QImage m_picture;
};

void TestPictureWriting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_picture = colourful(pictureWidth, pictureHeight);
}

void TestPictureWriting::bmpFollowsTheHeaderTable_data()
{
    QTest::addColumn<QImage>("pagePicture");
    QTest::addColumn<int>("bitsPerPixel");

    const QImage picture = colourful(pictureWidth, pictureHeight);
    QTest::newRow("32-bit page picture") << picture << 32;
    QTest::newRow("24-bit page picture") << picture.convertToFormat(QImage::Format_RGB888) << 24;
    // A 16-bit picture has no layout of its own in the file, so its pixels are expected widened to
    // 32 bits.
    QTest::newRow("16-bit page picture, written at 32") << picture.convertToFormat(QImage::Format_RGB16) << 32;
    // The smallest picture gives 58 bytes at either depth: four bytes of pixel at 32 bits, three
    // and one of padding at 24.
    QTest::newRow("one pixel") << picture.copy(0, 0, 1, 1) << 32;
    QTest::newRow("one pixel at 24 bits") << picture.copy(0, 0, 1, 1).convertToFormat(QImage::Format_RGB888) << 24;
    QTest::newRow("portrait page size") << colourful(492, 692) << 32;
}

void TestPictureWriting::bmpFollowsTheHeaderTable()
{
    QFETCH(QImage, pagePicture);
    QFETCH(int, bitsPerPixel);

    const QString path = m_dir.filePath(QStringLiteral("page.bmp"));
    QCOMPARE(saveFailure(pagePicture, path), QString());
    const QByteArray file = fileContents(path);

    const int width = pagePicture.width();
    const int height = pagePicture.height();
    // Rounds up to a multiple of four: at 24 bits 37 pixels need 111 bytes and get 112, so the
    // file has 54 + 23 * 112 = 2630 bytes.
    const int rowBytes = (width * bitsPerPixel / 8 + 3) / 4 * 4;
    QCOMPARE(file.size(), 54 + rowBytes * height);
    // Rows of four-byte pixels never need padding, so the size can be stated without the rounding
    // formula as well.
    if (bitsPerPixel == 32)
        QCOMPARE(file.size(), 54 + 4 * width * height);
    QCOMPARE(file.left(2), QByteArray("BM"));
    QCOMPARE(u32(file, 2), quint32(file.size()));
    QCOMPARE(u16(file, 6), quint16(0));
    QCOMPARE(u16(file, 8), quint16(0));
    // The pixels follow the 14 bytes of file header and 40 of info header directly, with no colour
    // table between.
    QCOMPARE(u32(file, 10), 54u);
    QCOMPARE(u32(file, 14), 40u);
    QCOMPARE(u32(file, 18), quint32(width));
    // A positive height, which announces that the rows are stored from the bottom up, as the pixel
    // loop below expects.
    QCOMPARE(u32(file, 22), quint32(height));
    QCOMPARE(u16(file, 26), quint16(1));
    QCOMPARE(u16(file, 28), quint16(bitsPerPixel));
    QCOMPARE(u32(file, 30), 0u);
    QCOMPARE(u32(file, 34), quint32(rowBytes * height));
    // The two resolutions and the two colour counts, all left at zero.
    for (int at : {38, 42, 46, 50})
        QCOMPARE(u32(file, at), 0u);

    // Brings all depths to one form to compare with; for the 16-bit picture, Qt's own widening
    // thereby sets the expected colours.
    const QImage source = pagePicture.convertToFormat(QImage::Format_RGB32);
    const int bytesPerPixel = bitsPerPixel / 8;
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row; // bottom row first
        const auto *stored = reinterpret_cast<const uchar *>(file.constData()) + 54 + row * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb colour = source.pixel(x, y);
            const uchar *pixel = stored + x * bytesPerPixel;
            // Stored as blue, green, red. The fourth byte at 32 bits has to be 0, although a
            // QImage in RGB32 holds 0xFF there, so a plain copy of the memory would fail.
            const bool same = pixel[0] == qBlue(colour) && pixel[1] == qGreen(colour)
                              && pixel[2] == qRed(colour) && (bytesPerPixel == 3 || pixel[3] == 0);
            QVERIFY2(same, qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
        // Padding is checked byte by byte, since no decoder would notice stray values in it.
        for (int pad = width * bytesPerPixel; pad < rowBytes; ++pad)
            QCOMPARE(int(stored[pad]), 0);
    }

    // Reads the file back with the program's own reader as well as an outside one, so an error
    // that reader and writer share would still show. ImageMagick is a bonus here: without it the
    // test goes on, because the layout has been checked above.
    QString difference = firstDifference(BmpReader::read(path), source);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    if (toolsAvailable({QStringLiteral("convert")})) {
        difference = firstDifference(decodedByImageMagick(path), source);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("ImageMagick: ") + difference));
    }
}

void TestPictureWriting::jpegIsBaselineJfifAtQuality90()
{
    if (!toolsAvailable({QStringLiteral("identify"), QStringLiteral("djpeg")}))
        QSKIP("identify and djpeg judge the JPEG file");
    const QString path = m_dir.filePath(QStringLiteral("page.jpg"));
    QCOMPARE(saveFailure(m_picture, path), QString());
    const QByteArray file = fileContents(path);

    // Start of image, then JFIF 1.01 with density unit 0, density 1 x 1 and no thumbnail.
    QCOMPARE(file.left(20).toHex(), QByteArray("ffd8ffe000104a46494600010100000100010000"));
    // The list stops at the scan header, so bytes in the compressed data cannot be mistaken for
    // markers.
    const QList<uchar> markers = markersBeforeScan(file);
    QVERIFY(markers.contains(0xC0)); // baseline
    for (uchar absent : {0xC1, 0xC2, 0xDD, 0xEE, 0xFE}) // other processes, restarts, Adobe, comment
        QVERIFY2(!markers.contains(absent), qPrintable(QString::number(absent, 16)));
    // The end marker shows that the file was finished and not merely begun.
    QVERIFY(file.endsWith("\xFF\xD9"));

    const auto verbose = run({QStringLiteral("identify"), QStringLiteral("-verbose"), path});
    QVERIFY(verbose);
    const QString report = QString::fromUtf8(*verbose);
    // identify works out the quality from the quantisation tables, so this line checks the tables
    // themselves. The sampling factors say that colour is stored at half the resolution in both
    // directions.
    for (const char *line : {"Geometry: 37x23+0+0", "Interlace: None", "Quality: 90", "Colorspace: sRGB",
                             "jpeg:sampling-factor: 2x2,1x1,1x1", "Compression: JPEG"})
        QVERIFY2(report.contains(QString::fromLatin1(line)), line);

    const auto ppm = run({QStringLiteral("djpeg"), QStringLiteral("-pnm"), path});
    QVERIFY(ppm);
    const QImage decoded = fromPnm(*ppm);
    QCOMPARE(decoded.size(), m_picture.size());

    // The pixels survive: a smooth picture comes back close (sharp colour edges would
    // not, for the chroma subsampling).
    QImage smooth(pictureWidth, pictureHeight, QImage::Format_RGB32);
    // Each channel changes by 11 at most between neighbours and stays in range: red reaches 252,
    // green 242, and blue goes down to 59.
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            smooth.setPixel(x, y, qRgb(7 * x, 11 * y, 255 - 3 * x - 4 * y));
    QCOMPARE(saveFailure(smooth, path), QString());
    const auto smoothPpm = run({QStringLiteral("djpeg"), QStringLiteral("-pnm"), path});
    QVERIFY(smoothPpm);
    // A mean leaves room for the rounding of a lossy format, while swapped channels or shifted
    // rows would go far beyond it.
    QVERIFY(meanChannelDifference(fromPnm(*smoothPpm), smooth) < 2.0);
}

void TestPictureWriting::jpegMatchesCjpegByteForByte_data()
{
    QTest::addColumn<QImage>("pagePicture");
    QTest::newRow("small, odd sizes") << m_picture;
    QTest::newRow("portrait page size") << colourful(492, 692);
    // The bytes may not depend on how the page picture is held in memory: the PPM for cjpeg has
    // eight bits a channel in any case.
    QTest::newRow("24-bit page picture") << m_picture.convertToFormat(QImage::Format_RGB888);
}

// cjpeg with the library's defaults, quality 90 and forced baseline is the reference
// encoder: the same settings give the same bytes.
void TestPictureWriting::jpegMatchesCjpegByteForByte()
{
    QFETCH(QImage, pagePicture);
    if (!toolsAvailable({QStringLiteral("cjpeg")}))
        QSKIP("cjpeg is the reference encoder");
    const QString ppmPath = m_dir.filePath(QStringLiteral("page.ppm"));
    // The reference encoder gets the same pixels without loss, so a difference in the output can
    // come only from the encoding.
    writeFile(ppmPath, toPpm(pagePicture));
    // Without an output file cjpeg writes to standard output, which run hands back.
    const auto reference = run({QStringLiteral("cjpeg"), QStringLiteral("-quality"), QStringLiteral("90"),
                                QStringLiteral("-baseline"), ppmPath});
    QVERIFY(reference);
    QVERIFY(JpegWriter::encode(pagePicture) == *reference);
}

void TestPictureWriting::jpegEncoderFailureTouchesNoFile()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.jpg"));
    writeFile(path, "previous");
    // A null image has no width or height, so the encoder fails. The old content can survive only
    // if encoding is done before the target is opened for writing. The message carries the libjpeg
    // code as a number here, not its words.
    QCOMPARE(saveFailure(QImage(), path), QStringLiteral("JPEG error #%1").arg(JERR_EMPTY_IMAGE));
    QCOMPARE(fileContents(path), QByteArray("previous"));
    const QString absent = m_dir.filePath(QStringLiteral("never.jpg"));
    QCOMPARE(saveFailure(QImage(), absent), QStringLiteral("JPEG error #%1").arg(JERR_EMPTY_IMAGE));
    // The same failure with no file there before must not leave an empty one.
    QVERIFY(!QFile::exists(absent));
}

void TestPictureWriting::cannotCreateFile_data()
{
    QTest::addColumn<QString>("place"); // relative to the test folder
    // A keyword that cannotCreateFile acts on; an empty one means that the temporary folder stays
    // as it is.
    QTest::addColumn<QString>("setUp");

    for (const QString &extension : {QStringLiteral(".bmp"), QStringLiteral(".jpg")}) {
        const QByteArray suffix = extension.toLatin1();
        QTest::addRow("missing folder %s", suffix.constData()) << QStringLiteral("missing/page") + extension << QString();
        QTest::addRow("folder that is a file %s", suffix.constData())
            << QStringLiteral("plain.txt/page") + extension << QStringLiteral("file plain.txt");
        QTest::addRow("read-only existing file %s", suffix.constData())
            << QStringLiteral("readonly") + extension << QStringLiteral("readonly");
        QTest::addRow("existing folder of that name %s", suffix.constData())
            << QStringLiteral("taken") + extension << QStringLiteral("folder");
        QTest::addRow("folder without write permission %s", suffix.constData())
            << QStringLiteral("locked/page") + extension << QStringLiteral("locked");
    }
}

void TestPictureWriting::cannotCreateFile()
{
    QFETCH(QString, place);
    QFETCH(QString, setUp);

    // Made anew for each row, so a folder or file set up for one case cannot disturb the next.
    QTemporaryDir dir;
    const QString path = dir.filePath(place);
    QByteArray previous;
    if (setUp == QLatin1String("file plain.txt")) {
        writeFile(dir.filePath(QStringLiteral("plain.txt")), "text");
    } else if (setUp == QLatin1String("readonly")) {
        previous = "previous content";
        writeFile(path, previous);
        // The file has to be refused for its missing write bits although its folder is writable,
        // where a rename over it would succeed. This holds for root too, whom the system would let
        // write: the row is not skipped there.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    } else if (setUp == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(place));
    } else if (setUp == QLatin1String("locked")) {
        // Permission bits do not hold root back, so the expected failure would not come.
        if (geteuid() == 0)
            QSKIP("root writes into any folder");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Declared after dir and so run before its destructor, which could not empty a folder without
    // write permission. In rows without that folder the call finds nothing to change.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner
                                  | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    // All the setups end in the same message, with the path in its cleaned form.
    QCOMPARE(saveFailure(m_picture, path), QStringLiteral("Cannot create file ") + QDir::cleanPath(path));
    if (!previous.isEmpty())
        QCOMPARE(fileContents(path), previous);
}

void TestPictureWriting::replacesExistingFileKeepingItsPermissions_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("mode");
    // Neither 0640 nor 0604 is what a new file gets under the common mask 022, so a save that
    // forgot to carry the mode over would show.
    QTest::newRow("bmp 0640") << QStringLiteral("page.bmp") << 0640;
    QTest::newRow("jpg 0604") << QStringLiteral("page.jpg") << 0604;
    // 0464 gives write permission to the group and none to the owner, so the file still counts as
    // writable by someone.
    QTest::newRow("bmp writable by its group only") << QStringLiteral("group.bmp") << 0464;
}

void TestPictureWriting::replacesExistingFileKeepingItsPermissions()
{
    QFETCH(QString, fileName);
    QFETCH(int, mode);

    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    writeFile(path, QByteArray(100000, 'x'));
    // Set after writing, because the mask of the process has its say when a file is created.
    QCOMPARE(chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    // 0464 & 0200 is 0: the owner who runs the test has no right to write this file.
    if (geteuid() != 0 && !(mode & 0200))
        QSKIP("only root may write a file writable by its group alone");

    QCOMPARE(saveFailure(m_picture, path), QString());
    const QByteArray written = fileContents(path);
    QVERIFY(fileName.endsWith(QLatin1String(".bmp")) ? written.startsWith("BM") : written.startsWith("\xFF\xD8"));
    // Hidden files are listed too, since the program's temporary files have names that begin with
    // a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
    struct stat status;
    QCOMPARE(stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the bits for the file type and keeps the permissions along with the set-user,
    // set-group and sticky bits.
    QCOMPARE(int(status.st_mode & 07777), mode);
}

void TestPictureWriting::streamTargetIsWrittenNotReplaced_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("bmp pipe") << QStringLiteral("page.bmp") << false;
    QTest::newRow("jpg pipe through a symbolic link") << QStringLiteral("page.jpg") << true;
}

// A named pipe (the test's own) takes the saved file as a stream, and stays a pipe.
void TestPictureWriting::streamTargetIsWrittenNotReplaced()
{
    QFETCH(QString, fileName);
    QFETCH(bool, throughLink);
    // An ordinary save of the same picture, to compare with what comes out of the pipe.
    const QString reference = m_dir.filePath(QStringLiteral("stream-reference-") + fileName);
    QCOMPARE(saveFailure(m_picture, reference), QString());
    QTemporaryDir dir;
    const QString target = dir.filePath(fileName);
    // In the linked case the name to save under is a symbolic link, and the pipe lies behind it.
    const QString pipe = throughLink ? dir.filePath(QStringLiteral("pipe")) : target;
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    if (throughLink)
        QVERIFY(QFile::link(pipe, target));
    // The reading end must be open before the save, as opening a pipe for writing alone waits for
    // a reader. O_NONBLOCK lets this side open without a writer. Nothing is read until the save is
    // over, so the whole picture must fit the pipe's buffer; the BMP has 3458 bytes.
    const int reader = open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { close(reader); });
    QCOMPARE(saveFailure(m_picture, target), QString());
    QByteArray received;
    char buffer[4096];
    // Ends when read returns 0, which happens once the writer has closed its end and the buffer is
    // empty.
    for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;)
        received.append(buffer, got);
    QVERIFY(received == fileContents(reference));
    struct stat status;
    // stat follows the link, so in both cases it looks at what the name leads to: a regular file
    // here would mean that the pipe or the link had been replaced.
    QCOMPARE(stat(QFile::encodeName(target).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

void TestPictureWriting::newFileTakesTheUsualPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.bmp"));
    QCOMPARE(saveFailure(m_picture, path), QString());
    struct stat status;
    QCOMPARE(stat(QFile::encodeName(path).constData(), &status), 0);
    // With the mask 022 this is 0644. A file first made as a private temporary, with mode 0600,
    // must be widened before the save ends.
    QCOMPARE(int(status.st_mode & 07777), int(0666 & ~currentUmask()));
}

// How the test sets up an existing file that the save must write in place: "link"
// gives it a second name, "locked folder" puts it in a folder its saving user cannot
// write (that user then being nobody), "owner" gives it another owner.
void TestPictureWriting::writesInPlaceKeepingTheFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("how");
    QTest::newRow("bmp with a second link") << QStringLiteral("page.bmp") << QStringLiteral("link");
    QTest::newRow("jpg with a second link") << QStringLiteral("page.jpg") << QStringLiteral("link");
    QTest::newRow("bmp in a folder its user cannot write") << QStringLiteral("page.bmp") << QStringLiteral("locked folder");
    QTest::newRow("jpg in a folder its user cannot write") << QStringLiteral("page.jpg") << QStringLiteral("locked folder");
    QTest::newRow("bmp owned by another user") << QStringLiteral("page.bmp") << QStringLiteral("owner");
}

// The save replaces the file's content and nothing else: the same file with its links,
// owner and mode, and no other file in the folder.
void TestPictureWriting::writesInPlaceKeepingTheFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, how);
    // Root sets up the other user's file and saves as nobody. Without root, the test has to lock
    // its own folder to get the same situation.
    const bool root = geteuid() == 0;
    if (how == QLatin1String("owner") && !root)
        QSKIP("only root may write a file owned by another user in its own folder");

    const QString reference = m_dir.filePath(QStringLiteral("reference-") + fileName);
    QCOMPARE(saveFailure(m_picture, reference), QString());
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // Much longer than the picture, so a save in place that did not shorten the file would leave
    // old bytes at the end and fail the comparison with the reference.
    writeFile(path, QByteArray(100000, 'x'));
    // Runs before dir is destroyed, which needs a writable folder to remove the file, and also
    // when a check below returns early.
    const auto unlock = qScopeGuard([&] { chmod(QFile::encodeName(dir.path()).constData(), 0755); });
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray file = QFile::encodeName(path);
    // A QTemporaryDir is open to its owner alone; nobody has to be able to pass through it to
    // reach the file, yet still not write in it.
    QCOMPARE(chmod(folder.constData(), 0755), 0);
    QCOMPARE(chmod(file.constData(), 0644), 0);
    if (how == QLatin1String("link"))
        QCOMPARE(link(file.constData(), QFile::encodeName(dir.filePath(QStringLiteral("second name"))).constData()), 0);
    // The file now belongs to nobody while the folder stays root's: nobody may write the file but
    // can neither add a file beside it nor rename one over it.
    if (how != QLatin1String("link") && root)
        QCOMPARE(chown(file.constData(), nobody().pw_uid, nobody().pw_gid), 0);
    if (how == QLatin1String("locked folder") && !root)
        QCOMPARE(chmod(folder.constData(), 0555), 0);
    // Taken after the link, owner and mode have been set up, so that the save is the one thing
    // between the two snapshots.
    const QList<qint64> identity = identityOf(path);
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    // As root, a direct save would write into the locked folder without trouble, so this case goes
    // through the helper program.
    const QString failure = how == QLatin1String("locked folder")
        ? unprivilegedSaveFailure(path, m_picture.size())
        : saveFailure(m_picture, path);
    QCOMPARE(failure, QString());
    QVERIFY(fileContents(path) == fileContents(reference));
    QCOMPARE(identityOf(path), identity);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), entries);
    // A new file renamed over the first name would leave the old content under the second one.
    if (how == QLatin1String("link"))
        QVERIFY(fileContents(dir.filePath(QStringLiteral("second name"))) == fileContents(reference));
}

void TestPictureWriting::fullDiskKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("how"); // empty: replaced by a new file; otherwise as for writing in place
    QTest::newRow("bmp") << QStringLiteral("page.bmp") << QString();
    QTest::newRow("jpg") << QStringLiteral("page.jpg") << QString();
    QTest::newRow("bmp with a second link") << QStringLiteral("page.bmp") << QStringLiteral("link");
    QTest::newRow("jpg with a second link") << QStringLiteral("page.jpg") << QStringLiteral("link");
    QTest::newRow("bmp in a folder its user cannot write") << QStringLiteral("page.bmp") << QStringLiteral("locked folder");
    QTest::newRow("jpg in a folder its user cannot write") << QStringLiteral("page.jpg") << QStringLiteral("locked folder");
}

void TestPictureWriting::fullDiskKeepsThePreviousFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, how);
    // The disk of limited size is a tmpfs, and mounting one is root's privilege.
    if (geteuid() != 0)
        QSKIP("mounting a small file system takes root");
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("small")));
    // Lets nobody pass through to the mounted disk, as the helper program saves there under that
    // user.
    QCOMPARE(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // With size=64k the small picture fits and the page does not; with mode=0755 the mounted
    // folder belongs to root and is closed to writing by nobody.
    if (!run({QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
              QStringLiteral("size=64k,mode=0755"), QStringLiteral("tmpfs"), mountPoint}))
        QSKIP("cannot mount a tmpfs here");
    // Declared after dir, so the disk is unmounted before the folder under it is removed, on an
    // early return as well.
    const auto unmount = qScopeGuard([&] { run({QStringLiteral("umount"), mountPoint}); });

    const QString path = QDir(mountPoint).filePath(fileName);
    // The first save must succeed: it makes the previous file, whose content has to outlive the
    // failing one.
    QCOMPARE(saveFailure(m_picture, path), QString());
    const QByteArray previous = fileContents(path);
    QVERIFY(!previous.isEmpty());
    const QByteArray file = QFile::encodeName(path);
    const QString secondName = QDir(mountPoint).filePath(QStringLiteral("second name"));
    if (how == QLatin1String("link"))
        QCOMPARE(link(file.constData(), QFile::encodeName(secondName).constData()), 0);
    if (how == QLatin1String("locked folder"))
        QCOMPARE(chown(file.constData(), nobody().pw_uid, nobody().pw_gid), 0);
    const QList<qint64> identity = identityOf(path);
    const QStringList entries = QDir(mountPoint).entryList(QDir::Files | QDir::Hidden);

    // As BMP this page takes 54 + 4 * 492 * 692 = 1361910 bytes, about twenty times the disk.
    const QImage page = colourful(492, 692);
    // Guards the jpg rows: if the page ever compressed to less than the disk holds, the save would
    // succeed and the test would prove nothing.
    QVERIFY(JpegWriter::encode(page).size() > 64 * 1024); // too large for the disk as JPEG too
    const QString failure = how == QLatin1String("locked folder") ? unprivilegedSaveFailure(path, page.size())
                                                                   : saveFailure(page, path);
    QCOMPARE(failure, QStringLiteral("Stream write error"));
    // Has to hold for files written in place too, where there is no untouched old file to fall
    // back on once writing has begun.
    QVERIFY(fileContents(path) == previous);
    QCOMPARE(identityOf(path), identity);
    // A half-written temporary file left behind would show here, hidden or not.
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), entries);
    if (how == QLatin1String("link"))
        QVERIFY(fileContents(secondName) == previous);
}

// A kill after the new file is complete and before it takes the old one's place leaves
// it behind, hidden and named as the program's: the next save of that name removes it,
// and nothing else.
void TestPictureWriting::staleTemporaryOfTheSameNameIsRemoved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.bmp"));
    // Names that come close without matching: a suffix of the user's own, a temporary file that
    // belongs to another picture, and one without the leading dot and the program's mark.
    const QStringList others{QStringLiteral("page.bmp.backup"), QStringLiteral(".other.bmp.almavera-new-x1"),
                             QStringLiteral("page.bmp.AbC123")};
    for (const QString &name : others + QStringList{QStringLiteral(".page.bmp.almavera-new-k2j4")}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left");
    }
    QCOMPARE(saveFailure(m_picture, path), QString());
    QStringList expected = others + QStringList{QStringLiteral("page.bmp")};
    // entryList sorts by name, so the expected list must too: .other.bmp.almavera-new-x1,
    // page.bmp, page.bmp.AbC123, page.bmp.backup.
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

ALMAVERA_TEST_MAIN(TestPictureWriting)
#include "tst_picturewriting.moc"

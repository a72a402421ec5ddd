/*
 * Feeds PictureFile::read with files made by convert and cjpeg, BMPs assembled field by field, and
 * files that are cut, damaged or falsely sized. Data rows carry a command or raw bytes; the test
 * methods put the result in a shared temporary folder, read it through choiceFor, and compare the
 * pixels with an independent decoder or an expected image, or check the Failure. initTestCase has
 * to come first: it writes the source picture that the commands name as {src}, and without the
 * outside tools it skips the whole class. File names are reused from row to row, so a file must be
 * rewritten before it is read.
 */
#include "FileContents.h"
#include "TestMain.h"

#include "CraftedBmp.h"
#include "ReferencePictures.h"

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"
#include "page/Failure.h"

#include <QFile>
#include <QtEndian>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

using namespace ReferencePictures;

namespace {

// Pixel bytes per row at 1, 4, 8, 16 and 24 bits are 5, 19, 37, 74 and 111, stored as 8, 20, 40,
// 76 and 112.
constexpr int pictureWidth = 37; // odd, so that every depth pads its rows
constexpr int pictureHeight = 23;

// libjpeg's own words for the message code, with its two numbers, as a pattern.
QString jpegError(int code, int first = 0, int second = 0)
{
    // Builds the expected text from the linked libjpeg itself, so the tests hold whatever the
    // wording of that library is.
    jpeg_error_mgr manager;
    // Has to precede the next three assignments: it installs the message table and format_message,
    // and also resets msg_code to 0.
    jpeg_std_error(&manager);
    manager.msg_code = code;
    manager.msg_parm.i[0] = first;
    manager.msg_parm.i[1] = second;
    // format_message reaches its data through err alone, so a zeroed common struct can stand in
    // for a real decompressor.
    jpeg_common_struct owner{};
    owner.err = &manager;
    char text[JMSG_LENGTH_MAX];
    manager.format_message(&owner, text);
    // The text becomes part of a regular expression in refusesWhatItCannotRead, where unescaped
    // dots or brackets would act as operators.
    return QRegularExpression::escape(QString::fromLatin1(text));
}

using ExtensionRule::choiceFor;

// Opening with WriteOnly empties an existing file, so shorter bytes leave no old tail, and the
// QFile closes on return, so the data is on its way to any later reader. A failed check here is
// recorded but returns from this helper alone, not from the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A picture of 2^bitsPerPixel colours, as an Indexed8 picture of those indexes.
QImage indexedSource(int bitsPerPixel)
{
    // 2, 16 or 256 for the depths used here; the divisor colours - 1 below needs at least one bit.
    const int colours = 1 << bitsPerPixel;
    QImage indexed(pictureWidth, pictureHeight, QImage::Format_Indexed8);
    QList<QRgb> table;
    // Red climbs from 0 to 255 while blue falls, so no two entries are equal and a wrong index
    // always shows as a wrong colour. With 16 colours red moves in steps of 17.
    for (int i = 0; i < colours; ++i)
        table.append(qRgb(255 * i / (colours - 1), (97 * i) % 256, 255 - 255 * i / (colours - 1)));
    indexed.setColorTable(table);
    // At 4 bits, row 6 starts with twelve pixels of index 2 and goes on with 6 and 13, from (84 +
    // 18) % 16 and (91 + 18) % 16.
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            // stretches of equal pixels for the runs, changing ones for literals
            indexed.setPixel(x, y, uint(x < 12 ? (y / 3) % colours : (x * 7 + y * 3) % colours));
    return indexed;
}

// Gives a plain BMP of picture that the data rows then bend by overwriting single fields. At 8
// bits and below, picture has to be indexed, because its colour table is copied as it stands.
CraftedBmp craftedFrom(const QImage &picture, int bitsPerPixel, bool topDown)
{
    CraftedBmp bmp;
    bmp.width = picture.width();
    // A negative height is how a BMP says that its top row comes first. The same topDown goes to
    // rowsOf below, as the sign and the row order must agree or the picture comes out upside down.
    bmp.height = topDown ? -picture.height() : picture.height();
    bmp.bitsPerPixel = quint16(bitsPerPixel);
    // Deeper pixels carry their colours themselves, so no table is set for them.
    if (bitsPerPixel <= 8)
        bmp.colourTable = picture.colorTable();
    bmp.pixelData = CraftedBmp::rowsOf(picture, bitsPerPixel, topDown);
    return bmp;
}

// Keeps the top bits of each channel of picture and widens them back to 8 bits by
// repeating them, as a 16-bit BMP holds and shows it.
QImage reducedTo(const QImage &picture, int redBits, int greenBits, int blueBits)
{
    QImage reduced = picture.convertToFormat(QImage::Format_RGB32);
    // At 5 bits, 200 keeps 25, which gives 25 << 3 | 25 >> 2 = 206; at 6 bits it keeps 50 and
    // gives 203. Repeating the top bits makes full intensity stay 255 instead of 248. Below 4 bits
    // the last shift count would be negative.
    const auto widen = [](int value, int bits) {
        const int kept = value >> (8 - bits);
        return kept << (8 - bits) | kept >> (2 * bits - 8); // bits from 4 to 8
    };
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x) {
            const QRgb c = reduced.pixel(x, y);
            reduced.setPixel(x, y, qRgb(widen(qRed(c), redBits), widen(qGreen(c), greenBits),
                                        widen(qBlue(c), blueBits)));
        }
    return reduced;
}

// The bottom-up rows of picture at 16 bits as 5-6-5.
QByteArray rows565(const QImage &picture)
{
    QByteArray rows;
    // Starts with the last row, to fit the positive height that craftedFrom sets when topDown is
    // false.
    for (int y = picture.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            char le[2];
            // Red, green and blue go to the bits of the masks 0xF800, 0x07E0 and 0x001F used in
            // readsCraftedBmps_data. The colour (200, 100, 50) becomes 25 << 11 | 25 << 5 | 6 =
            // 0xCB26, stored as the bytes 26 CB.
            qToLittleEndian(quint16((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3), le);
            row.append(le, 2);
        }
        // Rows fill up to a multiple of four bytes: 37 pixels take 74 bytes and get two zeros.
        rows.append(row.leftJustified((row.size() + 3) / 4 * 4, '\0'));
    }
    return rows;
}

} // namespace

// Qt Test finds the private slots by itself; a slot ending in _data fills the table for the slot
// named without that ending, which then runs once for each row.
class TestPictureReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsWhatOtherProgramsWrite_data();
    void readsWhatOtherProgramsWrite();
    void readsCraftedBmps_data();
    void readsCraftedBmps();
    void bmpCutInsidePixelDataReadsAsZeroBits_data();
    void bmpCutInsidePixelDataReadsAsZeroBits();
    void zeroByteBmpIsEmptyPicture();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void damagedBmpsFailCleanly();
    void jpegClaimingHugePictureFailsCleanly_data();
    void jpegClaimingHugePictureFailsCleanly();

private:
    QString make(const QString &fileName, const QStringList &command);

    // Removed with all its contents when the test object goes, so the tests delete nothing at
    // their end.
    QTemporaryDir m_dir;
    // Path of the source picture, set in initTestCase; make puts it in place of {src}.
    QString m_source;
};

void TestPictureReading::initTestCase()
{
    // A skip in initTestCase skips the remaining test slots too, so they need no such check of
    // their own.
    if (!toolsAvailable({QStringLiteral("convert"), QStringLiteral("cjpeg"), QStringLiteral("djpeg")}))
        QSKIP("ImageMagick convert, cjpeg and djpeg are needed to judge the readers");
    QVERIFY(m_dir.isValid());
    m_source = m_dir.filePath(QStringLiteral("source.ppm"));
    // PPM stores the pixels without loss and both convert and cjpeg read it, so the two encoders
    // start from the same colours.
    writeFile(m_source, toPpm(colourful(pictureWidth, pictureHeight)));
}

// Runs command with {src} and {out} filled in; returns the path made.
QString TestPictureReading::make(const QString &fileName, const QStringList &command)
{
    const QString out = m_dir.filePath(fileName);
    // The name may be left from an earlier row; if the command then fails, that older file must
    // not be taken for its result.
    QFile::remove(out);
    // An empty command asks for a path with no file behind it, as the rows for missing files do.
    if (command.isEmpty())
        return out;
    QStringList filled;
    // Takes each part by value, because replace changes the string it is called on.
    for (QString part : command)
        filled.append(part.replace(QLatin1String("{src}"), m_source).replace(QLatin1String("{out}"), out));
    // Only warns: the caller still gets the path and meets the trouble when it reads the file.
    if (!run(filled))
        qWarning("could not make %s", qPrintable(fileName));
    return out;
}

void TestPictureReading::readsWhatOtherProgramsWrite_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("keepPercent");
    QTest::addColumn<bool>("eightBitDisplay");
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("reference"); // empty: ImageMagick decodes

    const QString convert = QStringLiteral("convert");
    // The type prefix before the colon picks ImageMagick's encoder, whatever the file name says.
    // Skipping empty parts lets options be joined with spare spaces.
    const auto magick = [&](const QString &options, const QString &type) {
        QStringList command{convert, QStringLiteral("{src}")};
        command += options.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        command.append(type + QStringLiteral(":{out}"));
        return command;
    };
    // Leaves the reference list empty, which makes the test method decode the same file with
    // ImageMagick for comparison.
    const auto bmp = [&](const char *row, const QString &options, const QString &type, QImage::Format format,
                         const QString &fileName = QStringLiteral("picture.bmp")) {
        QTest::newRow(row) << fileName << magick(options, type) << 100 << false << int(format)
                           << QStringList();
    };
    const QString bmp2 = QStringLiteral("BMP2"), bmp3 = QStringLiteral("BMP3"), bmp4 = QStringLiteral("BMP");
    // Starts with a space because it is appended to other options before they are split.
    const QString none = QStringLiteral(" -compress None");
    // The expected format follows the stored depth, not the colours in use: Indexed8 up to 8 bits,
    // RGB888 at 24, RGB32 at 16 and 32. So a grey picture at 24 bits is still expected as RGB888.
    bmp("core 1 bit", QStringLiteral("-type bilevel"), bmp2, QImage::Format_Indexed8);
    bmp("core 4 bit", QStringLiteral("-colors 16"), bmp2, QImage::Format_Indexed8);
    bmp("core 8 bit", QStringLiteral("-colors 200"), bmp2, QImage::Format_Indexed8);
    bmp("core 24 bit", QStringLiteral("-type truecolor"), bmp2, QImage::Format_RGB888);
    bmp("info 1 bit", QStringLiteral("-type bilevel"), bmp3, QImage::Format_Indexed8);
    bmp("info 4 bit", QStringLiteral("-colors 16") + none, bmp3, QImage::Format_Indexed8);
    bmp("info 8 bit", QStringLiteral("-colors 200") + none, bmp3, QImage::Format_Indexed8);
    bmp("info 8 bit grey", QStringLiteral("-colorspace Gray -colors 64") + none, bmp3, QImage::Format_Indexed8);
    bmp("info rle8", QStringLiteral("-colors 200 -compress RLE"), bmp3, QImage::Format_Indexed8);
    bmp("info rle8 few colours", QStringLiteral("-colors 6 -compress RLE"), bmp3, QImage::Format_Indexed8);
    bmp("info 24 bit", QStringLiteral("-type truecolor"), bmp3, QImage::Format_RGB888);
    bmp("info 24 bit grey", QStringLiteral("-colorspace Gray -type Grayscale"), bmp3, QImage::Format_RGB888);
    bmp("info 32 bit", QStringLiteral("-alpha on -define bmp3:alpha=true"), bmp3, QImage::Format_RGB32);
    bmp("V4 1 bit", QStringLiteral("-type bilevel"), bmp4, QImage::Format_Indexed8);
    bmp("V5 4 bit", QStringLiteral("-colors 16") + none, bmp4, QImage::Format_Indexed8);
    bmp("V5 8 bit", QStringLiteral("-colors 200") + none, bmp4, QImage::Format_Indexed8);
    bmp("V5 rle8", QStringLiteral("-colors 200 -compress RLE"), bmp4, QImage::Format_Indexed8);
    bmp("V5 16 bit fields 565", QStringLiteral("-define bmp:subtype=RGB565"), bmp4, QImage::Format_RGB32);
    bmp("V5 16 bit fields 555", QStringLiteral("-define bmp:subtype=RGB555"), bmp4, QImage::Format_RGB32);
    bmp("V5 24 bit", QStringLiteral("-type truecolor"), bmp4, QImage::Format_RGB888);
    bmp("V5 32 bit fields", QStringLiteral("-alpha on"), bmp4, QImage::Format_RGB32);
    // choiceFor sees nothing but the path, so these two rows show that the case of the extension
    // makes no difference.
    bmp("upper-case .BMP", QStringLiteral("-type truecolor"), bmp3, QImage::Format_RGB888,
        QStringLiteral("PICTURE.BMP"));
    bmp("mixed-case .Bmp", QStringLiteral("-colors 16") + none, bmp3, QImage::Format_Indexed8,
        QStringLiteral("picture.Bmp"));

    const QString cjpeg = QStringLiteral("cjpeg");
    // {file} is filled in by the test method and not by make, since the decoder has to run after
    // the file has been cut.
    const QStringList djpeg{QStringLiteral("djpeg"), QStringLiteral("-pnm"), QStringLiteral("{file}")};
    // Rows that expect Indexed8, the greyscale ones included, are held against djpeg's own
    // reduction to 236 colours, so the reader has to arrive at the same reduced colours.
    const QStringList djpeg236{QStringLiteral("djpeg"), QStringLiteral("-colors"), QStringLiteral("236"),
                               QStringLiteral("-pnm"), QStringLiteral("{file}")};
    // Options come before the file names, as cjpeg takes its input file last. The expected format
    // alone selects the reference decoder; eightBit goes to the reader and changes nothing in the
    // command.
    const auto jpeg = [&](const char *row, const QString &options, int keepPercent, bool eightBit,
                          QImage::Format format, const QString &fileName = QStringLiteral("picture.jpg")) {
        QStringList command{cjpeg};
        command += options.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        command += {QStringLiteral("-outfile"), QStringLiteral("{out}"), QStringLiteral("{src}")};
        const bool quantised = format == QImage::Format_Indexed8;
        QTest::newRow(row) << fileName << command << keepPercent << eightBit << int(format)
                           << (quantised ? djpeg236 : djpeg);
    };
    const QString q90 = QStringLiteral("-quality 90 ");
    jpeg("jpeg baseline", q90, 100, false, QImage::Format_RGB888);
    jpeg("jpeg progressive", q90 + QStringLiteral("-progressive"), 100, false, QImage::Format_RGB888);
    jpeg("jpeg greyscale", q90 + QStringLiteral("-grayscale"), 100, false, QImage::Format_Indexed8);
    jpeg("jpeg greyscale progressive", q90 + QStringLiteral("-grayscale -progressive"), 100, false,
         QImage::Format_Indexed8);
    jpeg("jpeg restart every row", q90 + QStringLiteral("-restart 1"), 100, false, QImage::Format_RGB888);
    jpeg("jpeg 4:4:4", q90 + QStringLiteral("-sample 1x1"), 100, false, QImage::Format_RGB888);
    jpeg("jpeg 4:2:0", q90 + QStringLiteral("-sample 2x2"), 100, false, QImage::Format_RGB888);
    jpeg("jpeg 4:2:2", q90 + QStringLiteral("-sample 2x1"), 100, false, QImage::Format_RGB888);
    jpeg("jpeg on 8-bit display", q90, 100, true, QImage::Format_Indexed8);
    jpeg("jpeg progressive on 8-bit display", q90 + QStringLiteral("-progressive"), 100, true,
         QImage::Format_Indexed8);
    jpeg("jpeg greyscale on 8-bit display", q90 + QStringLiteral("-grayscale"), 100, true,
         QImage::Format_Indexed8);
    // A JPEG that ends early still has to read at its full size; what fills the missing part is
    // judged by djpeg on the same cut file.
    jpeg("jpeg cut short", q90, 60, false, QImage::Format_RGB888);
    jpeg("jpeg progressive cut short", q90 + QStringLiteral("-progressive"), 50, false,
         QImage::Format_RGB888);
    jpeg("jpeg cut short on 8-bit display", q90, 60, true, QImage::Format_Indexed8);
    jpeg("jpeg named .jpeg", q90, 100, false, QImage::Format_RGB888, QStringLiteral("picture.jpeg"));
    jpeg("jpeg named .JPG", q90, 100, false, QImage::Format_RGB888, QStringLiteral("PICTURE.JPG"));
    // An extension of another format, or none at all, leads to the JPEG reader too. The row "jpeg
    // named .bmp" in refusesWhatItCannotRead_data shows the opposite case, where the name sends a
    // JPEG to the BMP reader.
    jpeg("jpeg named .gif", q90, 100, false, QImage::Format_RGB888, QStringLiteral("picture.gif"));
    jpeg("jpeg without extension", q90, 100, false, QImage::Format_RGB888, QStringLiteral("picture"));
}

void TestPictureReading::readsWhatOtherProgramsWrite()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, command);
    QFETCH(int, keepPercent);
    QFETCH(bool, eightBitDisplay);
    QFETCH(int, format);
    QFETCH(QStringList, reference);

    const QString path = make(fileName, command);
    // Cuts the file in place before either decoder opens it, so that both work from the same
    // bytes.
    if (keepPercent < 100) {
        const QByteArray whole = fileContents(path);
        writeFile(path, whole.left(whole.size() * keepPercent / 100));
    }

    QImage picture;
    try {
        picture = PictureFile::read(choiceFor(path), eightBitDisplay);
    } catch (const Failure &failure) {
        QFAIL(qPrintable(failure.message()));
    }
    QCOMPARE(picture.size(), QSize(pictureWidth, pictureHeight));
    // Pixels alone would not show a reader that returns the right colours in another format, so
    // the format is pinned first.
    QCOMPARE(int(picture.format()), format);
    if (picture.format() == QImage::Format_Indexed8)
        QVERIFY(picture.colorCount() <= 256);

    QImage expected;
    if (reference.isEmpty()) {
        expected = decodedByImageMagick(path);
    } else {
        reference.replaceInStrings(QStringLiteral("{file}"), path);
        // For a file cut short, djpeg still writes a picture but ends with its warning status; the
        // second argument is true for just those rows.
        const auto pnm = run(reference, keepPercent < 100);
        QVERIFY2(pnm, "the reference decoder failed");
        expected = fromPnm(*pnm);
    }
    // Checked apart from the comparison, so that a reference that could not be decoded is not
    // reported as a wrong pixel.
    QVERIFY(!expected.isNull());
    const QString difference = firstDifference(picture, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestPictureReading::readsCraftedBmps_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected");
    // False keeps ImageMagick out of the second comparison in readsCraftedBmps; the expected image
    // is compared either way.
    QTest::addColumn<bool>("imageMagickReadsIt");

    const QImage colour = colourful(pictureWidth, pictureHeight);
    for (int depth : {1, 4, 8}) {
        const QImage indexed = indexedSource(depth);
        QTest::addRow("top-down %d bit", depth) << craftedFrom(indexed, depth, true).bytes() << indexed << true;
    }
    QTest::newRow("top-down 24 bit") << craftedFrom(colour, 24, true).bytes() << colour << true;
    QTest::newRow("top-down 32 bit") << craftedFrom(colour, 32, true).bytes() << colour << true;
    // Without masks, 16-bit pixels hold five bits for each channel, hence the expectation reduced
    // to 5-5-5.
    QTest::newRow("16 bit without masks") << craftedFrom(colour, 16, false).bytes() << reducedTo(colour, 5, 5, 5)
                                          << true;

    CraftedBmp fields565 = craftedFrom(colour, 16, false);
    // Compression 3 announces bit fields, which makes the three masks after the header count. The
    // rows from craftedFrom are laid out for the case without masks and have to be replaced as
    // well.
    fields565.compression = 3;
    fields565.masks = {0xF800, 0x07E0, 0x001F};
    fields565.pixelData = rows565(colour);
    QTest::newRow("40-byte header with 565 masks after it") << fields565.bytes() << reducedTo(colour, 5, 6, 5)
                                                            << true;

    CraftedBmp gap = craftedFrom(colour, 24, false);
    // The headers end at 14 + 40 = 54, so the pixels begin at 154. A reader that went on from the
    // end of the headers instead of using the stored offset would take the gap for pixels.
    gap.pixelDataOffset = 54 + 100;
    QTest::newRow("pixel data after a gap") << gap.bytes() << colour << true;

    const QImage sixteen = indexedSource(4);
    CraftedBmp rle4 = craftedFrom(sixteen, 4, false);
    // Compression 2 is run-length coding for 4-bit pixels and 1 the one for 8-bit pixels; the
    // value must fit both the depth and the flag given to runLengthEncoded.
    rle4.compression = 2;
    rle4.pixelData = CraftedBmp::runLengthEncoded(sixteen, true);
    QTest::newRow("rle4") << rle4.bytes() << sixteen << true;

    const QImage twoFiftySix = indexedSource(8);
    CraftedBmp rle8 = craftedFrom(twoFiftySix, 8, false);
    rle8.compression = 1;
    rle8.pixelData = CraftedBmp::runLengthEncoded(twoFiftySix, false);
    QTest::newRow("rle8 with literals") << rle8.bytes() << twoFiftySix << true;

    // A 5 x 3 picture: a run of two 7s, a move one right and one up, a run of one 9;
    // everything skipped stays index 0.
    QImage moved(5, 3, QImage::Format_Indexed8);
    moved.setColorTable(twoFiftySix.colorTable());
    moved.fill(0);
    // y counts from the top here while the data starts at the bottom row, so the first run lands
    // in row 2. It leaves the position at (2, 2), and the move by (1, 1) leads to (3, 1).
    moved.setPixel(0, 2, 7);
    moved.setPixel(1, 2, 7);
    moved.setPixel(3, 1, 9);
    CraftedBmp delta = craftedFrom(moved, 8, false);
    // The 10 bytes of commands and 14 zeros below make 24, the size of three uncompressed rows of
    // 5 pixels padded to 8 bytes.
    delta.compression = 1;
    // ImageMagick wants data as long as an uncompressed picture, so zeros follow the end.
    delta.pixelData = QByteArray("\x02\x07\x00\x02\x01\x01\x01\x09\x00\x01", 10) + QByteArray(14, '\0');
    QTest::newRow("rle8 delta") << delta.bytes() << moved << true;

    QImage early = moved.copy();
    early.fill(0);
    // A run in 4-bit coding alternates the two halves of its value byte: three pixels of 0x34 read
    // as 3, 4, 3. The rest of the picture stays index 0 because the data ends there.
    early.setPixel(0, 2, 3);
    early.setPixel(1, 2, 4);
    early.setPixel(2, 2, 3);
    CraftedBmp noEnd = craftedFrom(early, 4, false);
    // moved brought a table of 256 entries, but 4-bit pixels can address 16.
    noEnd.colourTable = twoFiftySix.colorTable().mid(0, 16);
    noEnd.compression = 2;
    noEnd.pixelData = QByteArray("\x03\x34", 2); // then the data ends: no end of bitmap
    early.setColorTable(noEnd.colourTable);
    // False because this data is far shorter than an uncompressed picture, which ImageMagick
    // wants.
    QTest::newRow("rle4 without end of bitmap") << noEnd.bytes() << early << false;

    // Fewer table entries than the depth allows; a value beyond them reads as black.
    QImage partial = indexedSource(4);
    CraftedBmp shortTable = craftedFrom(partial, 8, false);
    // A count of 0 would mean a full table of 256 entries at this depth. With 16, the table ends
    // after 64 bytes and the pixels, still a byte each, follow at 14 + 40 + 64 = 118.
    shortTable.coloursUsed = 16;
    QTest::newRow("colours used 16 at 8 bits") << shortTable.bytes() << partial << true;
}

void TestPictureReading::readsCraftedBmps()
{
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    QFETCH(bool, imageMagickReadsIt);

    const QString path = m_dir.filePath(QStringLiteral("crafted.bmp"));
    writeFile(path, file);
    QImage picture;
    try {
        picture = PictureFile::read(choiceFor(path), false);
    } catch (const Failure &failure) {
        QFAIL(qPrintable(failure.message()));
    }
    QString difference = firstDifference(picture, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The expected image comes from the same test code as the file, so a shared mistake could pass
    // the first check; ImageMagick reads the file without knowing that image.
    if (imageMagickReadsIt) {
        difference = firstDifference(picture, decodedByImageMagick(path));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("ImageMagick: ") + difference));
    }
}

void TestPictureReading::bmpCutInsidePixelDataReadsAsZeroBits_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("keepPercent");

    const auto magick = [](const QString &options) {
        QStringList command{QStringLiteral("convert"), QStringLiteral("{src}")};
        // Splits without dropping empty parts, so these options must be separated by single
        // spaces.
        command += options.split(QLatin1Char(' '));
        command.append(QStringLiteral("BMP3:{out}"));
        return command;
    };
    // Cuts must fall after the first pixel bytes, since a file that ends where its pixels start is
    // refused. Here 54 + 23 * 112 = 2630 bytes shrink to 1446, which is 12 whole rows and 48 bytes
    // of the next.
    QTest::newRow("24 bit, in a row") << magick(QStringLiteral("-type truecolor")) << 55;
    QTest::newRow("8 bit") << magick(QStringLiteral("-colors 200 -compress None")) << 70;
    QTest::newRow("4 bit") << magick(QStringLiteral("-colors 16 -compress None")) << 60;
    QTest::newRow("rle8") << magick(QStringLiteral("-colors 200 -compress RLE")) << 75;
    QTest::newRow("32 bit") << magick(QStringLiteral("-alpha on -define bmp3:alpha=true")) << 51;
}

// A file cut short reads as the same file with its missing bytes all zero, which
// ImageMagick reads whole.
void TestPictureReading::bmpCutInsidePixelDataReadsAsZeroBits()
{
    QFETCH(QStringList, command);
    QFETCH(int, keepPercent);

    const QString path = make(QStringLiteral("cut.bmp"), command);
    const QByteArray whole = fileContents(path);
    const qsizetype kept = whole.size() * keepPercent / 100;
    writeFile(path, whole.left(kept));
    const QString zeroPath = m_dir.filePath(QStringLiteral("zero-tail.bmp"));
    // Keeps the full length, so the sizes stated in the headers stay true for ImageMagick. In
    // run-length data a pair of zeros is an end of line, so the filled tail is still well formed.
    writeFile(zeroPath, whole.left(kept) + QByteArray(whole.size() - kept, '\0'));

    QImage picture;
    try {
        picture = PictureFile::read(choiceFor(path), false);
    } catch (const Failure &failure) {
        QFAIL(qPrintable(failure.message()));
    }
    const QString difference = firstDifference(picture, decodedByImageMagick(zeroPath));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestPictureReading::zeroByteBmpIsEmptyPicture()
{
    const QString path = m_dir.filePath(QStringLiteral("empty.bmp"));
    writeFile(path, QByteArray());
    // No bytes at all is not an error for a BMP: the result is a null image and no Failure. An
    // empty JPEG, by contrast, is refused in refusesWhatItCannotRead_data.
    QVERIFY(PictureFile::read(choiceFor(path), false).isNull());
}

void TestPictureReading::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("keepBytes"); // -1: all
    // A regular expression that has to match the whole message.
    QTest::addColumn<QString>("message");

    const QString convert = QStringLiteral("convert"), src = QStringLiteral("{src}");
    const QStringList bmp24{convert, src, QStringLiteral("-type"), QStringLiteral("truecolor"),
                            QStringLiteral("BMP3:{out}")};
    const QStringList bmp8{convert, src, QStringLiteral("-colors"), QStringLiteral("200"),
                           QStringLiteral("-compress"), QStringLiteral("None"), QStringLiteral("BMP3:{out}")};
    const QStringList jpeg{QStringLiteral("cjpeg"), QStringLiteral("-outfile"), QStringLiteral("{out}"), src};
    const QString notValid = QStringLiteral("Bitmap image is not valid");
    const QString readError = QStringLiteral("Stream read error");

    // libjpeg has no conversion from CMYK to RGB, and its refusal has to arrive as the message of
    // the Failure.
    QTest::newRow("cmyk jpeg") << QStringLiteral("cmyk.jpg")
                               << QStringList{convert, src, QStringLiteral("-colorspace"),
                                              QStringLiteral("CMYK"), QStringLiteral("JPEG:{out}")}
                               << -1 << jpegError(JERR_CONVERSION_NOTIMPL);
    // The extension, not the content, picks the reader: this JPEG goes to the BMP reader, and the
    // BMP in the next row to libjpeg, which names the two bytes it found instead of its start
    // marker.
    QTest::newRow("jpeg named .bmp") << QStringLiteral("photo.bmp") << jpeg << -1 << notValid;
    QTest::newRow("bmp named .jpg") << QStringLiteral("picture.jpg") << bmp24 << -1 << jpegError(JERR_NO_SOI, 'B', 'M');
    // An icon file starts with two zero bytes, which the message quotes.
    QTest::newRow("icon named .jpg") << QStringLiteral("icon.jpg")
                                     << QStringList{convert, src, QStringLiteral("ICO:{out}")} << -1
                                     << jpegError(JERR_NO_SOI, 0, 0);
    QTest::newRow("empty jpeg") << QStringLiteral("empty.jpg") << QStringList{QStringLiteral("touch"), QStringLiteral("{out}")}
                                << -1 << jpegError(JERR_INPUT_EMPTY);
    // The start marker and the JFIF segment take 20 bytes, so 30 ends inside the segment after
    // them, before the size of the picture is known.
    QTest::newRow("jpeg cut inside its header") << QStringLiteral("cut.jpg") << jpeg << 30
                                                << jpegError(JERR_NO_IMAGE);
    // The empty command makes no file. The .* stands for the temporary folder, which differs on
    // each run.
    QTest::newRow("missing bmp") << QStringLiteral("missing.bmp") << QStringList() << -1
                                 << QStringLiteral("Cannot open file .*missing.bmp");
    QTest::newRow("missing jpeg") << QStringLiteral("missing.jpg") << QStringList() << -1
                                  << QStringLiteral("Cannot open file .*missing.jpg");
    // The file header ends at 14 and the info header at 54, so 10 and 40 fall inside them, 54
    // leaves no pixel byte, and 300 falls in the colour table that follows the headers of the
    // 8-bit file.
    QTest::newRow("bmp cut in its file header") << QStringLiteral("cut.bmp") << bmp24 << 10 << readError;
    QTest::newRow("bmp cut in its info header") << QStringLiteral("cut.bmp") << bmp24 << 40 << readError;
    QTest::newRow("bmp cut where its pixels start") << QStringLiteral("cut.bmp") << bmp24 << 54 << readError;
    QTest::newRow("bmp cut in its colour table") << QStringLiteral("cut.bmp") << bmp8 << 300 << readError;
}

void TestPictureReading::refusesWhatItCannotRead()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, command);
    QFETCH(int, keepBytes);
    QFETCH(QString, message);

    const QString path = make(fileName, command);
    // With -1 nothing is written; for the rows of missing files, writing would create the very
    // file that must be absent.
    if (keepBytes >= 0)
        writeFile(path, fileContents(path).left(keepBytes));
    try {
        PictureFile::read(choiceFor(path), false);
        QFAIL("read without failure");
    } catch (const Failure &failure) {
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(message)).match(failure.message()).hasMatch(),
                 qPrintable(failure.message()));
    }
}

// Every single-byte change and every cut of valid files either reads or fails with a
// Failure; none may crash or hang.
void TestPictureReading::damagedBmpsFailCleanly()
{
    QList<QByteArray> originals;
    // The last word of each entry is the ImageMagick type, to which the loop appends the output
    // placeholder: "-type bilevel BMP3" ends in BMP3:{out}.
    for (const char *options : {"-type bilevel BMP3", "-colors 16 -compress None BMP3",
                                "-colors 200 -compress RLE BMP3", "-colors 200 BMP2", "-type truecolor BMP3",
                                "-define bmp:subtype=RGB565 BMP", "-alpha on BMP"}) {
        QStringList command{QStringLiteral("convert"), QStringLiteral("{src}")};
        command += QString::fromLatin1(options).split(QLatin1Char(' '));
        command.last() += QStringLiteral(":{out}");
        // One file name serves all the commands, because the bytes are taken into memory before
        // the next one runs.
        originals.append(fileContents(make(QStringLiteral("original.bmp"), command)));
    }
    const QImage sixteen = indexedSource(4);
    CraftedBmp rle4 = craftedFrom(sixteen, 4, false);
    rle4.compression = 2;
    rle4.pixelData = CraftedBmp::runLengthEncoded(sixteen, true);
    originals.append(rle4.bytes());

    const QString path = m_dir.filePath(QStringLiteral("damaged.bmp"));
    // A fixed start gives the same damage on each run, so a failure can be repeated. The sequence
    // runs on from one original to the next.
    quint32 seed = 1;
    int reads = 0, failures = 0;
    // Catches Failure alone: an exception of another type leaves the test and so counts as an
    // error of the reader.
    const auto attempt = [&](const QByteArray &bytes) {
        writeFile(path, bytes);
        try {
            PictureFile::read(choiceFor(path), false);
            ++reads;
        } catch (const Failure &) {
            ++failures;
        }
    };
    for (const QByteArray &original : originals) {
        QVERIFY(!original.isEmpty());
        // Starts with the empty file and moves in steps of 7, which makes 376 cuts of a 2630-byte
        // file.
        for (qsizetype cut = 0; cut < original.size(); cut += 7)
            attempt(original.left(cut));
        for (int i = 0; i < 400; ++i) {
            // Wraps around at 32 bits, as unsigned arithmetic may. The low bits of such a sequence
            // repeat quickly, so the position comes from the bits above the lowest eight and the
            // new value from the top eight. The first step gives 1103527590, which puts the value
            // 65 at byte 14.
            seed = seed * 1103515245 + 12345;
            QByteArray damaged = original;
            // the first 200 changes hit the headers and colour table, the rest anywhere
            const qsizetype at = (seed >> 8) % (i < 200 ? std::min<qsizetype>(original.size(), 120) : original.size());
            // The top bytes of an info header's width and height claim pictures of up to
            // the size limit: slow to fill with zeros, and the hostile cases cover them.
            if (at == 20 || at == 21 || at == 24 || at == 25)
                continue;
            damaged[at] = char(seed >> 24);
            attempt(damaged);
        }
    }
    // Guards the loop itself: if all attempts went the same way, it would no longer be testing
    // both outcomes.
    QVERIFY(reads > 0);
    QVERIFY(failures > 0);
}

void TestPictureReading::jpegClaimingHugePictureFailsCleanly_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("eightBitDisplay");
    QTest::newRow("baseline") << QString() << false;
    QTest::newRow("baseline on 8-bit display") << QString() << true;
    QTest::newRow("progressive") << QStringLiteral("-progressive") << false;
    QTest::newRow("greyscale") << QStringLiteral("-grayscale") << false;
}

// A few hundred bytes that claim a 60000 x 60000 picture must not make the reader
// try to hold it.
void TestPictureReading::jpegClaimingHugePictureFailsCleanly()
{
    QFETCH(QString, options);
    QFETCH(bool, eightBitDisplay);

    QStringList command{QStringLiteral("cjpeg")};
    if (!options.isEmpty())
        command.append(options);
    command += {QStringLiteral("-outfile"), QStringLiteral("{out}"), QStringLiteral("{src}")};
    const QString path = make(QStringLiteral("huge.jpg"), command);
    QByteArray jpeg = fileContents(path);
    // The size stands in the frame header, marked FF C0 in a baseline file and FF C2 in a
    // progressive one.
    qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        frame = jpeg.indexOf("\xFF\xC2");
    QVERIFY(frame > 0);
    // The marker and the segment length take two bytes each and the sample precision one, so the
    // height is at 5 and the width at 7, high byte first. 60000 is below libjpeg's own limit of
    // 65500, so it is not that limit which refuses the file. At three bytes a pixel, the picture
    // would take 10.8 billion bytes.
    qToBigEndian(quint16(60000), jpeg.data() + frame + 5); // height
    qToBigEndian(quint16(60000), jpeg.data() + frame + 7); // width
    writeFile(path, jpeg);
    try {
        PictureFile::read(choiceFor(path), eightBitDisplay);
        QFAIL("read without failure");
    } catch (const Failure &failure) {
        // The message is compared exactly, as another Failure, such as one for damaged data, would
        // mean that the reader had gone on past the size.
        QCOMPARE(failure.message(), QStringLiteral("Out of memory"));
    }
}

ALMAVERA_TEST_MAIN(TestPictureReading)
#include "tst_picturereading.moc"

/*
 * Hands damaged and contradictory BMP files to BmpReader and checks which message it fails with.
 * The small builders give a starting picture, each row changes the field under test, and
 * CraftedBmp turns the result into bytes. The test then writes those bytes to a temporary file,
 * since the reader is given a path. The expected message matters as much as the failure, because
 * it shows which check stopped the file.
 */
#include "TestMain.h"

#include "CraftedBmp.h"

#include "pictures/BmpReader.h"
#include "page/Failure.h"

#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace {

// A grey ramp of 256 entries with coloursUsed left at 0, which in a BMP means the full table for
// the depth. Pixel data is left to the caller.
CraftedBmp eightBit(int width, int height)
{
    CraftedBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitsPerPixel = 8;
    for (int i = 0; i < 256; ++i)
        bmp.colourTable.append(qRgb(i, i, i));
    return bmp;
}

// data is the raw run-length stream, so that a test can write codes no encoder would produce.
CraftedBmp rle8(int width, int height, const QByteArray &data)
{
    CraftedBmp bmp = eightBit(width, height);
    bmp.compression = 1;
    bmp.pixelData = data;
    return bmp;
}

// Replaces the depth and compression that rle8() set and shortens the table to the 16 colours of 4
// bits.
CraftedBmp rle4(int width, int height, const QByteArray &data)
{
    CraftedBmp bmp = rle8(width, height, data);
    bmp.bitsPerPixel = 4;
    bmp.compression = 2;
    bmp.colourTable.resize(16);
    return bmp;
}

// The 64 bytes of pixel data are enough for 4 x 4 pixels, which need 4 rows of 12 bytes. Rows of
// that size therefore fail for the field they change and not for missing data. The huge pictures
// have far too little data, yet their rows expect the size to be refused.
CraftedBmp trueColour(qint32 width, qint32 height)
{
    CraftedBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixelData = QByteArray(64, '\x55');
    return bmp;
}

} // namespace

// Files made to break a reader: each must end in a Failure with the reader's own
// message, with no crash and no allocation beyond the size limit.
class TestHostileBmp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failsCleanly_data();
    void failsCleanly();
};

void TestHostileBmp::failsCleanly_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    // Three outcomes are told apart: fields that make no sense, a file that ends too early, and a
    // picture too large to hold.
    const QString notValid = QStringLiteral("Bitmap image is not valid");
    const QString readError = QStringLiteral("Stream read error");
    const QString tooLarge = QStringLiteral("Out of memory");
    const qint32 most = std::numeric_limits<qint32>::max();
    const qint32 least = std::numeric_limits<qint32>::min();

    QTest::newRow("widest width") << trueColour(most, 1).bytes() << tooLarge;
    QTest::newRow("tallest height") << trueColour(1, most).bytes() << tooLarge;
    // A negative height means top row first. This one negates to 2147483647, the largest height
    // there is.
    QTest::newRow("tallest top-down height") << trueColour(1, least + 1).bytes() << tooLarge;
    // The negated value would be 2147483648, which a signed 32-bit number cannot hold.
    QTest::newRow("height that cannot be negated") << trueColour(1, least).bytes() << notValid;
    // The product is exactly 2^32, which would become 0 in 32-bit arithmetic and look harmless.
    QTest::newRow("width x height past 32 bits") << trueColour(65536, 65536).bytes() << tooLarge;
    CraftedBmp pastLimit = trueColour(16385, 16384); // 1 GiB and 64 KiB at 32 bits
    pastLimit.bitsPerPixel = 32;
    QTest::newRow("just past the limit") << pastLimit.bytes() << tooLarge;
    // The row alone takes 2147483647 x 4 = 8589934588 bytes, more than 32 bits can count.
    CraftedBmp wide32 = trueColour(most, 1);
    wide32.bitsPerPixel = 32;
    QTest::newRow("widest 32-bit row") << wide32.bytes() << tooLarge;
    // Even at one bit a pixel, a row takes 268435456 bytes, and there are 2147483647 of them.
    CraftedBmp mono = trueColour(most, most);
    mono.bitsPerPixel = 1;
    mono.colourTable = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QTest::newRow("largest 1-bit picture") << mono.bytes() << tooLarge;
    // 8589934588 bytes a row times 2147483647 rows is more than a signed 64-bit number holds, so
    // multiplying first and comparing afterwards would not do.
    CraftedBmp largest32 = trueColour(most, least + 1);
    largest32.bitsPerPixel = 32;
    QTest::newRow("largest 32-bit picture, bytes past 64 bits") << largest32.bytes() << tooLarge;
    // Inputs the fuzzer found: 16-bit pictures whose byte count overflowed
    // 64 bits.
    QTest::newRow("found: top-down 1560281100 x 1694498809")
        << QByteArray::fromHex("424d32010000008a000000000000280000000c00005d0700009b0100100003000000"
                               "000000000000000000000131000000000000000003000022044924d8d2453552")
        << tooLarge;
    QTest::newRow("found: V5 header, top-down 1616969728 x 2136800768")
        << QByteArray::fromHex("424d32010000000000008a0000007c000000000061600002a3800100100000000000"
                               "0000000000000020ff00281000000000000000040100feffffffffffffff00000000"
                               "0000000022353f20c00000000000000000000213ff47005002002a00008606000000"
                               "08000004ff00ff100213ff4700504e27d24535ff29584152ff345342ff7e626bff75"
                               "7dff98798effb190acfd")
        << tooLarge;
    QTest::newRow("found: V5 header, 1258291201 x 2113929223")
        << QByteArray::fromHex("424d320100000000006e8a0000007c0000000100004b0700007e0100100003000000"
                               "a8000000000000000000000a00000000150000f80000e00700001f00000000000000"
                               "42475273000000000000000000000000000000000000000000000000000000000000"
                               "00000000000000000000000000000000000000000000000000000000000000000000"
                               "00000000000000000000000000000000000000000000000000000000000000000000"
                               "00000000000000000000000000000000000000000000000000000000000000110000"
                               "00000000002a000000000000000000000000000000626ac241a00940002f0001183f"
                               "4829580e680f781663ce73b28b75a4")
        << tooLarge;
    // The stream is nothing but an end of bitmap: two bytes can announce ten thousand million
    // pixels, so the file's length says nothing about the picture's.
    CraftedBmp rleHuge = rle8(100000, 100000, QByteArray("\x00\x01", 2));
    QTest::newRow("largest rle8 picture") << rleHuge.bytes() << tooLarge;
    QTest::newRow("zero width") << trueColour(0, 5).bytes() << notValid;
    QTest::newRow("negative width") << trueColour(-5, 5).bytes() << notValid;
    QTest::newRow("zero height") << trueColour(5, 0).bytes() << notValid;
    // The core header stores its dimensions in 16-bit fields, separate from those of the longer
    // headers.
    CraftedBmp core = trueColour(0, 4);
    core.infoHeaderSize = 12;
    QTest::newRow("core header, zero width") << core.bytes() << notValid;

    // At 4 bytes an entry the table would take nearly 16 GiB, while the file holds 256 entries.
    CraftedBmp hugeTable = eightBit(4, 4);
    hugeTable.coloursUsed = 0xFFFFFFFF;
    hugeTable.pixelData = QByteArray(16, '\0');
    QTest::newRow("colour table beyond the file") << hugeTable.bytes() << readError;
    // coloursUsed is still 0 and so promises 256 entries, 1024 bytes, of which 400 are there. No
    // pixel data follows that could be taken for the rest.
    CraftedBmp cutTable = eightBit(4, 4);
    cutTable.colourTable.resize(100);
    QTest::newRow("colour table cut short") << cutTable.bytes() << readError;
    // The offset is too far for bytes() to fill the gap, so the file stays small and merely points
    // beyond its end.
    CraftedBmp farPixels = trueColour(4, 4);
    farPixels.pixelDataOffset = 0xFFFFFFF0;
    QTest::newRow("pixel offset beyond the file") << farPixels.bytes() << readError;
    // The info header covers bytes 14 to 53, so 20 lies inside it.
    CraftedBmp nearPixels = trueColour(4, 4);
    nearPixels.pixelDataOffset = 20;
    QTest::newRow("pixel offset inside the headers") << nearPixels.bytes() << notValid;
    CraftedBmp noPixels = trueColour(4, 4);
    noPixels.pixelData.clear();
    QTest::newRow("no pixel data") << noPixels.bytes() << readError;

    // Bytes 14 and 15 are the low half of the info header's size, which becomes 65535. They are
    // changed in the finished file because bytes() would pad the header to a size set in the
    // field.
    QByteArray bigHeader = trueColour(4, 4).bytes();
    bigHeader[14] = '\xFF';
    bigHeader[15] = '\xFF';
    QTest::newRow("info header beyond the file") << bigHeader << readError;
    CraftedBmp oddHeader = trueColour(4, 4);
    oddHeader.infoHeaderSize = 20;
    QTest::newRow("unknown header size") << oddHeader.bytes() << notValid;
    CraftedBmp planes = trueColour(4, 4);
    planes.planes = 2;
    QTest::newRow("planes 2") << planes.bytes() << notValid;
    CraftedBmp noPlanes = trueColour(4, 4);
    noPlanes.planes = 0;
    QTest::newRow("planes 0") << noPlanes.bytes() << notValid;
    CraftedBmp array = trueColour(4, 4);
    array.magic = "BA";
    QTest::newRow("no BM") << array.bytes() << notValid;
    QTest::newRow("text") << QByteArray("just some text that is long enough for a header, really it is") << notValid;
    // The magic is right, but the file ends inside the 14-byte file header. The text above is long
    // enough and fails on its magic.
    QTest::newRow("nine bytes") << QByteArray("BM1234567") << readError;
    for (int depth : {0, 2, 3, 7, 12, 48, 64}) {
        CraftedBmp bmp = trueColour(4, 4);
        bmp.bitsPerPixel = quint16(depth);
        QTest::addRow("%d bits per pixel", depth) << bmp.bytes() << notValid;
    }
    // The depth list above leaves out 16: here the refusal comes from pairing it with the core
    // header.
    CraftedBmp core16 = trueColour(4, 4);
    core16.infoHeaderSize = 12;
    core16.bitsPerPixel = 16;
    QTest::newRow("core header at 16 bits") << core16.bytes() << notValid;
    // The last value has the top bit set, which a signed reading would turn into -1.
    for (quint32 compression : {4u, 5u, 6u, 0xFFFFFFFFu}) {
        CraftedBmp bmp = trueColour(4, 4);
        bmp.compression = compression;
        QTest::addRow("compression %u", compression) << bmp.bytes() << notValid;
    }
    // The run-length codes are tied to their depths, so this row and the next pair each with a
    // wrong one.
    CraftedBmp rleAt24 = trueColour(4, 4);
    rleAt24.compression = 1;
    QTest::newRow("rle8 at 24 bits") << rleAt24.bytes() << notValid;
    CraftedBmp rle4At8 = rle8(4, 4, QByteArray("\x00\x01", 2));
    rle4At8.compression = 2;
    QTest::newRow("rle4 at 8 bits") << rle4At8.bytes() << notValid;
    // The masks themselves are well formed; only the depth does not go with them.
    CraftedBmp fieldsAt24 = trueColour(4, 4);
    fieldsAt24.compression = 3;
    fieldsAt24.masks = {0xFF0000, 0xFF00, 0xFF};
    QTest::newRow("bit fields at 24 bits") << fieldsAt24.bytes() << notValid;
    // Three masks take 12 bytes. The masks list stays empty, so the 3 bytes of pixel data follow
    // the header directly and the file ends inside the first mask.
    CraftedBmp fieldsCut = trueColour(4, 4);
    fieldsCut.bitsPerPixel = 32;
    fieldsCut.compression = 3;
    fieldsCut.pixelData = QByteArray("\x00\x00\xFF", 3); // where the masks should be
    QTest::newRow("bit-field masks cut short") << fieldsCut.bytes() << readError;

    // A 4-pixel row is stored in 4 bytes at 8 bits and 4 at 4 bits (8 pixels).
    QTest::newRow("rle8 run past the row") << rle8(4, 2, QByteArray("\x05\x01\x00\x01", 4)).bytes() << notValid;
    // Each run fits the row alone, but 3 + 2 pixels do not, so the position has to be carried from
    // one code to the next.
    QTest::newRow("rle8 run past the row in two")
        << rle8(4, 2, QByteArray("\x03\x01\x02\x01\x00\x01", 6)).bytes() << notValid;
    // Five literal bytes and one of padding, followed by the end of bitmap.
    QTest::newRow("rle8 literal past the row")
        << rle8(4, 2, QByteArray("\x00\x05\x01\x02\x03\x04\x05\x00\x00\x01", 10)).bytes() << notValid;
    // A run of 255 against a stored row of 4 bytes.
    QTest::newRow("rle8 longest run in a one-pixel picture")
        << rle8(1, 1, QByteArray("\xFF\x01\x00\x01", 4)).bytes() << notValid;
    // Two ends of line leave both rows behind, so even a short run has no row to go to.
    QTest::newRow("rle8 run past the last row")
        << rle8(4, 2, QByteArray("\x00\x00\x00\x00\x02\x01\x00\x01", 8)).bytes() << notValid;
    // A move is 00 02 followed by the steps across and along the rows, here 5 across in a picture
    // 4 wide.
    QTest::newRow("rle8 move past the row")
        << rle8(4, 2, QByteArray("\x00\x02\x05\x00\x00\x01", 6)).bytes() << notValid;
    QTest::newRow("rle8 move past the picture")
        << rle8(4, 2, QByteArray("\x00\x02\x00\x03\x00\x01", 6)).bytes() << notValid;
    // The move goes exactly to the position behind the last row, where a single pixel is already
    // too many.
    QTest::newRow("rle8 run after moving to the end")
        << rle8(4, 2, QByteArray("\x00\x02\x00\x02\x01\x01\x00\x01", 8)).bytes() << notValid;
    // Moves add up, so repeating the largest one checks that the position is tested as it grows.
    QTest::newRow("rle8 largest move, repeated")
        << rle8(4, 2, QByteArray("\x00\x02\xFF\xFF\x00\x02\xFF\xFF\x00\x01", 10)).bytes() << notValid;
    // Nine is the first count that exceeds the 8 pixels a stored row has room for.
    QTest::newRow("rle4 run past the row") << rle4(4, 2, QByteArray("\x09\x12\x00\x01", 4)).bytes() << notValid;
    QTest::newRow("rle4 literal past the row")
        << rle4(4, 2, QByteArray("\x00\x09\x12\x34\x56\x78\x90\x00\x00\x01", 10)).bytes() << notValid;
    // The height of -1 means a single row stored from the top. The end of line uses it up before
    // the run starts.
    QTest::newRow("rle4 top-down run past the last row")
        << rle4(4, -1, QByteArray("\x00\x00\x04\x12\x00\x01", 6)).bytes() << notValid;
}

// Only Failure is caught. A std::bad_alloc from a real allocation would escape and fail the test,
// even where the expected message is "Out of memory".
void TestHostileBmp::failsCleanly()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.bmp"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing flushes the buffered bytes, so the reader finds the complete file.
    out.close();
    try {
        const QImage picture = BmpReader::read(path);
        // QFAIL leaves the function, so a picture that was read after all ends the test here.
        QFAIL(qPrintable(QStringLiteral("read as a %1x%2 picture").arg(picture.width()).arg(picture.height())));
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), message);
    }
}

ALMAVERA_TEST_MAIN(TestHostileBmp)
#include "tst_hostilebmp.moc"

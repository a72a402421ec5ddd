// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include "page/Failure.h"
#include "pictures/JpegScanLimit.h"

namespace {

QByteArray marker(int code)
{
    return QByteArray(1, char(0xFF)) + char(code);
}

QByteArray segment(int code, const QByteArray &contents)
{
    const int length = int(contents.size()) + 2;
    return marker(code) + char(length >> 8) + char(length & 0xFF) + contents;
}

// A scan's header for one component, then a few bytes of coded data with a stuffed 0xFF.
QByteArray scan()
{
    return segment(0xDA, QByteArray::fromHex("0101000003")) + QByteArray::fromHex("12ff0034");
}

QByteArray scans(int count)
{
    QByteArray all;
    for (int index = 0; index < count; ++index)
        all += scan();
    return all;
}

const QByteArray start = marker(0xD8) + segment(0xC2, QByteArray::fromHex("0800080008010111 00"));
const QByteArray end = marker(0xD9);

} // namespace

class TestJpegScanLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The scans counted are those libjpeg reads: never fewer, whatever the bytes between
    // them, or a file could pass the bound and still take a pass per scan.
    void countsTheScansLibjpegReads_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("expected");
        QTest::newRow("one scan") << start + scan() + end << 1;
        QTest::newRow("ten scans, restarts in the coded data")
            << start + segment(0xDD, QByteArray::fromHex("0001")) + scans(5) + marker(0xD0) + scans(5) + end << 10;
        // An EXIF thumbnail's scans lie inside its segment.
        QTest::newRow("a thumbnail's scan") << start + segment(0xE1, "Exif" + marker(0xD8) + scan() + end) + scan() + end << 1;
        QTest::newRow("what follows the end") << start + scan() + end + scans(3) << 1;
        QTest::newRow("fill bytes before a marker") << start + QByteArray(5, char(0xFF)) + scan() + end << 1;
        // libjpeg drops a code below 0xC0 met in coded data and reads on: what would be
        // its length hides no scan.
        QTest::newRow("a dropped code in coded data") << start + scan() + marker(0x5B) + char(0x7F) + char(0x00) + scans(3) + end << 4;
        QTest::newRow("cut short in a length") << start + scan() + marker(0xC4) + char(0x00) << 1;
    }
    void countsTheScansLibjpegReads()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, expected);
        QCOMPARE(JpegScanLimit::scanCount(data), expected);
    }

    void refusesMoreThanTheBound()
    {
        JpegScanLimit::check(start + scans(JpegScanLimit::maxScans) + end);
        QVERIFY_THROWS_EXCEPTION(Failure, JpegScanLimit::check(start + scans(JpegScanLimit::maxScans + 1) + end));
    }
};

ALMAVERA_TEST_MAIN(TestJpegScanLimit)
#include "tst_jpegscanlimit.moc"

/*
 * Checks what JpegReader::frame reports about a JPEG made in memory: orientation, size, components
 * and colour profile. Each data row gives an APP1 block or a profile, which is put into the same
 * small picture before the frame is read back; an empty row leaves the picture as it is. Damaged
 * or foreign blocks must still give a frame, with orientation 1.
 */
#include "TestMain.h"

#include "PhotoJpeg.h"

#include "files/JpegReader.h"

#include <QFile>

using namespace PhotoJpeg;

namespace {

// A file that cannot be opened gives an empty array, which the caller takes as a reason to skip.
QByteArray profileFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString adobeRgbPath = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");

} // namespace

class TestPhotoReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameGivesOrientation_data();
    void frameGivesOrientation();
    void frameGivesIccProfile_data();
    void frameGivesIccProfile();
};

void TestPhotoReading::frameGivesOrientation_data()
{
    QTest::addColumn<QByteArray>("app1");
    QTest::addColumn<int>("orientation");

    QTest::newRow("no EXIF block") << QByteArray() << 1;
    for (int value = 1; value <= 8; ++value)
        QTest::addRow("orientation %d", value) << exifWithOrientation(value) << value;
    QTest::newRow("orientation 6, Motorola order") << exifWithOrientation(6, true) << 6;
    // EXIF defines 1 to 8; values outside that range fall back to 1, the upright picture.
    QTest::newRow("orientation 0") << exifWithOrientation(0) << 1;
    QTest::newRow("orientation 9") << exifWithOrientation(9) << 1;
    QTest::newRow("orientation 65535") << exifWithOrientation(65535) << 1;
    // The entry starts at byte 16, after 6 bytes of "Exif" header, 8 of TIFF header and 2 of entry
    // count, so 20 bytes keep its tag and type but lose its value.
    QTest::newRow("block cut inside its entry") << exifWithOrientation(6).left(20) << 1;
    QTest::newRow("block without TIFF header") << QByteArray("Exif\0\0garbage-garbage-garbage", 29) << 1;
    QByteArray longValue = exifWithOrientation(6);
    // Past the 6-byte header, TIFF offset 12 is the low byte of the entry's type: 8 of header, 2
    // of count, 2 of tag.
    longValue[6 + 12] = 4; // LONG instead of SHORT
    // libexif mends a value stored in the wrong integer type.
    QTest::newRow("orientation stored as LONG") << longValue << 6;
    QByteArray farIfd = exifWithOrientation(6);
    farIfd[6 + 4] = char(0xF0); // IFD 0 beyond the block
    QTest::newRow("IFD 0 beyond the block") << farIfd << 1;
    QTest::newRow("APP1 that is not EXIF") << QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34) << 1;
}

void TestPhotoReading::frameGivesOrientation()
{
    QFETCH(QByteArray, app1);
    QFETCH(int, orientation);
    QByteArray jpeg = plain(cornerPicture());
    if (!app1.isEmpty())
        jpeg = withApp1(jpeg, app1);
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(jpeg);
    QVERIFY(frame);
    QCOMPARE(frame->orientation, orientation);
    // The size is the stored one, whatever the orientation.
    QCOMPARE(frame->width, 12);
    // Orientations 5 to 8 swap the sides on display, so 8 x 12 here would mean the turn had been
    // applied.
    QCOMPARE(frame->height, 8);
    QCOMPARE(frame->components, 3);
}

void TestPhotoReading::frameGivesIccProfile_data()
{
    QTest::addColumn<QByteArray>("profile");

    const QByteArray adobe = profileFile(adobeRgbPath);
    // Skipping in the data function skips the whole test, the row without a profile included.
    if (adobe.isEmpty())
        QSKIP("colord-data's AdobeRGB1998.icc is needed");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("Adobe RGB, one marker") << adobe;
    QByteArray large = adobe;
    // A marker holds at most 65519 profile bytes, so two carry 131038 and this needs a third.
    large.append(QByteArray(150000, 'x')); // three markers
    QTest::newRow("large profile in three markers") << large;
}

void TestPhotoReading::frameGivesIccProfile()
{
    QFETCH(QByteArray, profile);
    QByteArray jpeg = plain(cornerPicture());
    if (!profile.isEmpty())
        jpeg = withIccProfile(jpeg, profile);
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(jpeg);
    QVERIFY(frame);
    QCOMPARE(frame->iccProfile, profile);
}

ALMAVERA_TEST_MAIN(TestPhotoReading)
#include "tst_photoreading.moc"

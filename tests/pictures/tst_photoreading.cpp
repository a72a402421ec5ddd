// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileContents.h"
#include "ProfileBytes.h"
#include "TestMain.h"

#include "PhotoJpeg.h"

#include "pictures/ExifOrientation.h"
#include "pictures/ExtensionRule.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureFile.h"
#include "files/PictureFitView.h"
#include "files/PictureFormatList.h"
#include "files/PicturePreviewPane.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTransform>
#include <QTemporaryDir>

#include <lcms2.h>

using namespace PhotoJpeg;

namespace {

// Checks how photos and BMPs are turned upright and converted to sRGB when read, by building each
// input in memory or with command-line tools and comparing the result with an independent one. The
// helpers at the top make ICC profiles, test pictures and reference turnings, and the slots feed
// them through JpegReader, PictureFile, ExifOrientation and the preview pane. Qt Test runs a _data
// slot first and then its partner once for each row, so column names and types must match the
// QFETCH calls. References come from ImageMagick, Qt's own transforms or the same JPEG without its
// metadata. Rows or whole tests are skipped where a needed tool or system profile is missing.
const QString adobeRgbPath = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");
const QString srgbPath = QStringLiteral("/usr/share/color/icc/colord/sRGB.icc");
// The sRGB profile colour-managed viewers convert into (icc-profiles-free).
const QString viewerSrgbPath = QStringLiteral("/usr/share/color/icc/sRGB.icc");

// A failed check here marks the running test as failed but leaves just this helper, so the caller
// carries on. The file is closed when the QFile goes out of scope, so other processes can read the
// whole of it afterwards.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Display P3 as phones embed it: the DCI-P3 primaries, D65 white, sRGB's tone curve.
QByteArray displayP3Profile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    // Parameters of lcms's curve type 4, in the order gamma, a, b, c, d: inputs from d up give (a
    // * x + b) ^ gamma, smaller ones give c * x. At 0.04045 the straight part gives 0.04045 /
    // 12.92, about 0.0031.
    const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve *curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    // One curve object serves all three channels, so it is freed once. The profile keeps its own
    // copies, which is why the curve can go before the profile is turned into bytes.
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profileBytes(profile);
}

// An RGB input profile built from a lookup table, as wide-gamut and printer-made profiles
// are: ProPhoto's primaries under a gamma of 1.8, sampled on a grid of gridPoints per
// channel into Lab or XYZ, after tone curves of that gamma when curvesFirst.
QByteArray lookupTableProfile(int gridPoints, bool lab, bool curvesFirst)
{
    const cmsCIExyY d50{0.3457, 0.3585, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1.0}, {0.1596, 0.8404, 1.0}, {0.0366, 0.0001, 1.0}};
    cmsToneCurve *gamma = cmsBuildGamma(nullptr, 1.8);
    cmsToneCurve *linear = cmsBuildGamma(nullptr, 1.0);
    // The device profile describes what the table itself must do. When the tone curves stand in
    // front of the table they have already applied the 1.8, so the table is sampled from a linear
    // device; otherwise the gamma has to be inside the table. Using gamma in both places would
    // apply it twice.
    cmsToneCurve *curves[3] = {curvesFirst ? linear : gamma, curvesFirst ? linear : gamma, curvesFirst ? linear : gamma};
    cmsHPROFILE device = cmsCreateRGBProfile(&d50, &primaries, curves);
    cmsHPROFILE connection = lab ? cmsCreateLab4Profile(nullptr) : cmsCreateXYZProfile();
    // Carries the transform and the choice of Lab or XYZ into the sampling callback: lcms takes a
    // plain function pointer, so the lambda can't capture and gets these through its cargo
    // pointer.
    struct Sampling
    {
        // Made without optimization, so that lcms computes each grid point through the profiles'
        // curves and matrices and doesn't put a precalculated table of its own in between. Owned
        // by the function, which deletes it after sampling.
        cmsHTRANSFORM toConnection;
        bool lab;
    } sampling{cmsCreateTransform(device, TYPE_RGB_DBL, connection, lab ? TYPE_Lab_DBL : TYPE_XYZ_DBL,
                                  INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE),
               lab};
    cmsPipeline *pipeline = cmsPipelineAlloc(nullptr, 3, 3);
    if (curvesFirst) {
        // Stages run in the order they are inserted, so the curves must go in before the table.
        // The pipeline owns its stages, but this stage holds copies of the curves, and gamma is
        // still freed below.
        cmsToneCurve *before[3] = {gamma, gamma, gamma};
        cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, before));
    }
    // With no table given the nodes start out empty and are filled by the sampling below. A
    // 9-point grid has 9 * 9 * 9 = 729 nodes, a 17-point one 4913; colours between nodes are
    // interpolated, which is where a coarse grid departs from the true curve.
    cmsStage *table = cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(gridPoints), 3, 3, nullptr);
    cmsStageSampleCLut16bit(
        table,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo) -> cmsInt32Number {
            const auto *sampling = static_cast<const Sampling *>(cargo);
            // Grid positions arrive as 16-bit values, while the double formats of lcms take RGB
            // from 0 to 1. On a 9-point grid the second node comes in as about 8192 and goes on as
            // about 0.125.
            const double rgb[3] = {in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0};
            if (sampling->lab) {
                cmsCIELab value;
                cmsDoTransform(sampling->toConnection, rgb, &value, 1);
                cmsFloat2LabEncoded(out, &value);
            } else {
                cmsCIEXYZ value;
                cmsDoTransform(sampling->toConnection, rgb, &value, 1);
                cmsFloat2XYZEncoded(out, &value);
            }
            // A zero here would stop the sampling and leave the remaining nodes unfilled.
            return TRUE;
        },
        &sampling, 0);
    // From here on the table belongs to the pipeline and is freed with it, so it has no free call
    // of its own.
    cmsPipelineInsertStage(pipeline, cmsAT_END, table);
    // A placeholder starts without tags, so version, class, colour space and connection space have
    // to be set by hand. The version is set before the table is written because lcms picks the
    // stored form of an AToB0 tag by it.
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.4);
    cmsSetDeviceClass(profile, cmsSigInputClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, lab ? cmsSigLabData : cmsSigXYZData);
    // AToB0 leads from device colour to the connection space. It is the one description of colour
    // in this profile, as no matrix or tone curve tags are written, so a reader has to go through
    // the table.
    cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    // Serialized while everything is still alive; the clean-up below then frees what this function
    // created and still owns.
    const QByteArray bytes = profileBytes(profile);
    cmsPipelineFree(pipeline);
    cmsDeleteTransform(sampling.toConnection);
    cmsCloseProfile(connection);
    cmsCloseProfile(device);
    cmsFreeToneCurve(linear);
    cmsFreeToneCurve(gamma);
    return bytes;
}

// Every colour of a wide gamut in small steps, where a coarse table shows its bends.
QImage colourfulPicture()
{
    // A width of 256 lets red run through each of its levels. Green is y * 4 / 3, which stretches
    // 192 rows to 0 to 254. Blue switches between two ramps: at (100, 20) the sum 120 gives 255 -
    // 100 = 155, at (200, 20) the sum 220 gives 20.
    QImage picture(256, 192, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 4 / 3, (x + y) % 256 < 128 ? 255 - x : y));
    return picture;
}

// picture turned upright under an EXIF orientation by Qt's own mirroring and turning.
QImage turnedAsQtTurns(const QImage &picture, int orientation)
{
    // Mirroring comes before turning in cases 5 and 7, and swapping the two would give the other
    // case's result. With y pointing down, rotate(90) turns clockwise: for orientation 6 the
    // stored bottom left becomes the top left. Values outside 2 to 8 leave the picture as it is.
    switch (orientation) {
    case 2: return picture.mirrored(true, false);
    case 3: return picture.mirrored(true, true);
    case 4: return picture.mirrored(false, true);
    case 5: return picture.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6: return picture.transformed(QTransform().rotate(90));
    case 7: return picture.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return picture.transformed(QTransform().rotate(270));
    default: return picture;
    }
}

// The first entry is the program and the rest are its arguments, passed without a shell, so paths
// need no quoting; the list must not be empty. A program that can't start, crashes, returns
// non-zero or takes over 30 seconds gives false. The exit status is checked before the code, which
// means nothing after a crash.
bool run(const QStringList &command)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// The largest difference of any channel between the two pictures' pixels.
int largestDifference(const QImage &a, const QImage &b)
{
    // Both sides go to one format first, so an indexed or 24-bit picture can be compared with
    // whatever the PNG reader returns. Alpha doesn't count.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    // The loops follow the first picture's size, so the second must be at least as large, and an
    // empty first picture gives 0, which would pass for equal. Compare the sizes before trusting a
    // small result.
    int largest = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb l = left.pixel(x, y);
            const QRgb r = right.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(l) - qRed(r)), qAbs(qGreen(l) - qGreen(r)),
                                qAbs(qBlue(l) - qBlue(r))});
        }
    return largest;
}

} // namespace

class TestPhotoReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameGivesOrientation_data();
    void frameGivesOrientation();
    void frameGivesIccProfile_data();
    void frameGivesIccProfile();
    void photosAreReadUpright_data();
    void photosAreReadUpright();
    void damagedExifOrProfileReadsAsWithout_data();
    void damagedExifOrProfileReadsAsWithout();
    void profiledPhotosAreReadInSrgb_data();
    void profiledPhotosAreReadInSrgb();
    void profiledBmpsAreReadInSrgb_data();
    void profiledBmpsAreReadInSrgb();
    void turnedWhileDecodingAsTurnedAfter_data();
    void turnedWhileDecodingAsTurnedAfter();
    void lookupTableProfilesAsViewersShowThem_data();
    void lookupTableProfilesAsViewersShowThem();

private:
    // Shared by all the tests and removed with the object. Several rows write the same file names
    // again, so each row must create its inputs before it reads them.
    QTemporaryDir m_dir;
};

void TestPhotoReading::frameGivesOrientation_data()
{
    QTest::addColumn<QByteArray>("app1");
    QTest::addColumn<int>("orientation");

    QTest::newRow("no EXIF block") << QByteArray() << 1;
    for (int value = 1; value <= 8; ++value)
        QTest::addRow("orientation %d", value) << exifWithOrientation(value) << value;
    QTest::newRow("orientation 6, Motorola order") << exifWithOrientation(6, true) << 6;
    // EXIF defines 1 to 8; a value outside that range has to read as 1, upright as stored, and not
    // be passed on to the turning code.
    QTest::newRow("orientation 0") << exifWithOrientation(0) << 1;
    QTest::newRow("orientation 9") << exifWithOrientation(9) << 1;
    QTest::newRow("orientation 65535") << exifWithOrientation(65535) << 1;
    // The Exif mark takes 6 bytes, the TIFF header 8 and the entry count 2, so the first entry
    // starts at byte 16 and 20 bytes end inside it.
    QTest::newRow("block cut inside its entry") << exifWithOrientation(6).left(20) << 1;
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    QTest::newRow("block without TIFF header") << QByteArray("Exif\0\0garbage-garbage-garbage", 29) << 1;
    QByteArray longValue = exifWithOrientation(6);
    // Byte 18 is the low byte of the entry's type: 6 for the Exif mark, 8 for the TIFF header, 2
    // for the count and 2 for the tag. Setting the low byte alone works because the block is in
    // Intel order unless the second argument asks for Motorola.
    longValue[6 + 12] = 4; // LONG instead of SHORT
    // A value stored in the wrong integer type is taken all the same.
    QTest::newRow("orientation stored as LONG") << longValue << 6;
    QByteArray farIfd = exifWithOrientation(6);
    // The offset of IFD 0 stands 4 bytes into the TIFF header. Its low byte becomes 0xF0, so the
    // offset points at 240.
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
    // Parses the headers of the JPEG held in memory; a missing or unusable EXIF block must still
    // give a frame, with orientation 1.
    const std::optional<JpegReader::Frame> frame = JpegReader::frame(jpeg);
    QVERIFY(frame);
    QCOMPARE(frame->orientation, orientation);
    // The size is the stored one, whatever the orientation.
    QCOMPARE(frame->width, 12);
    QCOMPARE(frame->height, 8);
    QCOMPARE(frame->components, 3);
}

void TestPhotoReading::frameGivesIccProfile_data()
{
    QTest::addColumn<QByteArray>("profile");

    const QByteArray adobe = fileContents(adobeRgbPath);
    if (adobe.isEmpty())
        QSKIP("colord-data's AdobeRGB1998.icc is needed");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("Adobe RGB, one marker") << adobe;
    // A JPEG segment's length field is 16 bits, which leaves 65519 bytes of profile per marker
    // after the length and the ICC header. Two hold 131038, too few for this one, so it needs a
    // third. The padding makes it no proper profile, but here just the joined bytes are compared.
    QByteArray large = adobe;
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
    // Byte for byte, so pieces joined in the wrong order, lost or doubled would show. Without a
    // marker the profile has to be empty.
    QCOMPARE(frame->iccProfile, profile);
}

void TestPhotoReading::photosAreReadUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("eightBitDisplay");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("corners");

    // Stored 12 x 8 with red, green over blue, white (top left, top right, bottom left,
    // bottom right); where each corner is once the picture stands as EXIF means it.
    const struct
    {
        // The EXIF value written into the photo; 5 to 8 swap width and height, which is why their
        // rows expect 8 x 12.
        int orientation;
        // One letter per corner, read row by row. For orientation 6 the stored "rgbw" is turned
        // clockwise: bottom left b comes to the top left, r to the top right, w to the bottom left
        // and g to the bottom right, hence "brwg".
        const char *corners;
    } rows[] = {{1, "rgbw"}, {2, "grwb"}, {3, "wbgr"}, {4, "bwrg"},
                {5, "rbgw"}, {6, "brwg"}, {7, "wgbr"}, {8, "gwrb"}};
    for (const bool eightBit : {false, true})
        for (const auto &row : rows)
            QTest::addRow("orientation %d%s", row.orientation, eightBit ? ", 8-bit display" : "")
                << row.orientation << eightBit << (row.orientation <= 4 ? QSize(12, 8) : QSize(8, 12))
                << QString::fromLatin1(row.corners);
}

// What insertion and the preview pane read: the same upright picture.
void TestPhotoReading::photosAreReadUpright()
{
    QFETCH(int, orientation);
    QFETCH(bool, eightBitDisplay);
    QFETCH(QSize, size);
    QFETCH(QString, corners);
    const QString path = m_dir.filePath(QStringLiteral("photo%1.jpg").arg(orientation));
    writeFile(path, withApp1(plain(cornerPicture()), exifWithOrientation(orientation)));

    // The route insertion takes, from the file's path to a finished picture, so it covers choosing
    // the reader as well as the turning.
    const QImage inserted = PictureFile::read(ExtensionRule::choiceFor(path), eightBitDisplay);
    QCOMPARE(inserted.size(), size);
    QCOMPARE(cornersOf(inserted), corners);
    // The 8-bit case must come out with a colour table and the other as plain 24-bit RGB, whatever
    // the orientation.
    QCOMPARE(inserted.format(), eightBitDisplay ? QImage::Format_Indexed8 : QImage::Format_RGB888);

    if (eightBitDisplay)
        return; // the pane reads as the display is
    PicturePreviewPane pane(PictureFormatList::registered());
    pane.showFile(path);
    // The pane finishes reading after showFile has returned, so the event loop has to run until it
    // is done; caption and picture are checked after that.
    QTRY_VERIFY(!pane.isReading());
    // The caption must show the upright size: 8x12 for a photo stored as 12x8 under orientation 6.
    QCOMPARE(pane.caption(), QString::asprintf(" (%dx%d)", size.width(), size.height()));
    QCOMPARE(cornersOf(pane.findChild<PictureFitView *>()->picture()), corners);

    // ImageMagick agrees.
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
        return;
    // -auto-orient turns the pixels themselves, so the PNG can be checked without regard to any
    // EXIF value. Without convert the test ends earlier and passes on the checks above.
    const QString upright = m_dir.filePath(QStringLiteral("upright%1.png").arg(orientation));
    QVERIFY(run({QStringLiteral("convert"), path, QStringLiteral("-auto-orient"), upright}));
    QCOMPARE(cornersOf(QImage(upright)), corners);
}

void TestPhotoReading::damagedExifOrProfileReadsAsWithout_data()
{
    QTest::addColumn<QByteArray>("jpeg");

    const QByteArray jpeg = plain(cornerPicture());
    // 17 bytes reach just one byte into the first entry, which starts at byte 16.
    QTest::newRow("EXIF block cut short") << withApp1(jpeg, exifWithOrientation(6).left(17));
    QTest::newRow("EXIF block of garbage") << withApp1(jpeg, QByteArray("Exif\0\0", 6) + QByteArray(200, '\xAB'));
    QTest::newRow("orientation out of range") << withApp1(jpeg, exifWithOrientation(200));
    QTest::newRow("profile of garbage") << withIccProfile(jpeg, QByteArray(3000, '\x5A'));
    QTest::newRow("profile cut short") << withIccProfile(jpeg, fileContents(adobeRgbPath).left(300));
    QByteArray header = fileContents(adobeRgbPath);
    // Bytes 16 to 19 of an ICC header name the colour space of the data. The rest of the profile
    // stays intact, so it is this mismatch with the JPEG's three RGB channels that has to be
    // noticed.
    header.replace(16, 4, "Lab "); // a Lab profile on RGB data
    QTest::newRow("profile of another colour space") << withIccProfile(jpeg, header);
    QTest::newRow("grey profile on colour data")
        << withIccProfile(jpeg, fileContents(QStringLiteral("/usr/share/color/icc/ghostscript/sgray.icc")));
    QByteArray broken = withIccProfile(jpeg, fileContents(adobeRgbPath));
    // Counts past the start marker (2 bytes), the segment's marker and length (4) and the
    // zero-ended ICC_PROFILE name (12) to the piece number. It then says piece 2 where there is a
    // single piece, so no piece 1 can be found.
    broken[2 + 4 + 12] = 2; // the only piece numbered the second
    QTest::newRow("profile pieces out of sequence") << broken;
}

void TestPhotoReading::damagedExifOrProfileReadsAsWithout()
{
    QFETCH(QByteArray, jpeg);
    // Both sides hold the same coded picture, so they must match exactly; a tolerance would hide a
    // damaged profile that was partly applied.
    const QImage expected = JpegReader::decode(plain(cornerPicture()), false);
    const QImage read = JpegReader::decode(jpeg, false);
    QCOMPARE(read, expected);
}

void TestPhotoReading::profiledPhotosAreReadInSrgb_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("orientation");

    if (fileContents(adobeRgbPath).isEmpty() || fileContents(srgbPath).isEmpty())
        QSKIP("colord-data's profiles are needed");
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
        QSKIP("ImageMagick's convert makes the photos and the reference");
    const QByteArray adobe = fileContents(adobeRgbPath);
    const QByteArray p3 = displayP3Profile();
    QTest::newRow("Adobe RGB, purple") << adobe << QColor(128, 19, 128) << 1;
    QTest::newRow("Adobe RGB, saturated green") << adobe << QColor(20, 220, 30) << 1;
    QTest::newRow("Display P3, purple") << p3 << QColor(128, 19, 128) << 1;
    QTest::newRow("Display P3, orange") << p3 << QColor(240, 120, 20) << 1;
    // Only exiftool can write the orientation here, so without it this row is left out and the
    // others still run.
    if (!QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        QTest::newRow("phone photo: Display P3, orientation 6") << p3 << QColor(128, 19, 128) << 6;
}

// A photo whose true sRGB colour is known, stored in a wider space with its profile:
// read back in sRGB, as ImageMagick's colour-managed conversion gives it.
void TestPhotoReading::profiledPhotosAreReadInSrgb()
{
    QFETCH(QByteArray, profile);
    QFETCH(QColor, colour);
    QFETCH(int, orientation);
    const QString profilePath = m_dir.filePath(QStringLiteral("embedded.icc"));
    const QString photo = m_dir.filePath(QStringLiteral("profiled.jpg"));
    const QString reference = m_dir.filePath(QStringLiteral("reference.png"));
    writeFile(profilePath, profile);
    // The first -profile labels the bare colour as sRGB, the second converts it to the wide space
    // and embeds that profile. Their order matters: with one alone the numbers would be labelled
    // and not converted. Quality 98 keeps the JPEG loss within the tolerances below.
    QVERIFY(run({QStringLiteral("convert"), QStringLiteral("-size"), QStringLiteral("150x100"),
                 QStringLiteral("xc:%1").arg(colour.name()), QStringLiteral("-profile"), srgbPath,
                 QStringLiteral("-profile"), profilePath, QStringLiteral("-quality"), QStringLiteral("98"),
                 photo}));
    // -n makes exiftool take the orientation as its number and not as a description.
    if (orientation != 1)
        QVERIFY(run({QStringLiteral("exiftool"), QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                     QStringLiteral("-Orientation=%1").arg(orientation), QStringLiteral("-n"), photo}));
    // The photo already carries a profile, so this single -profile converts from it to sRGB.
    QVERIFY(run({QStringLiteral("convert"), photo, QStringLiteral("-auto-orient"), QStringLiteral("-profile"),
                 srgbPath, reference}));

    const QImage read = PictureFile::read(ExtensionRule::choiceFor(photo), false);
    const QImage expected(reference);
    QCOMPARE(read.size(), expected.size());
    QVERIFY2(largestDifference(read, expected) <= 2,
             qPrintable(QStringLiteral("differs by %1").arg(largestDifference(read, expected))));
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::max({qAbs(a.red() - b.red()), qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())});
    };
    const QColor centre = read.pixelColor(read.width() / 2, read.height() / 2);
    // Also held against the colour first asked for, so an error shared by the reader and the
    // reference would show. The limit is 3 and not 2 because the colour has been converted twice
    // and gone through JPEG.
    QVERIFY2(distance(centre, colour) <= 3, qPrintable(centre.name()));
    // Its numbers read as sRGB would show another colour.
    const QImage unmanaged = JpegReader::decode(plain(QImage(photo)), false);
    // Proves that the row can fail: if the stored numbers were already near the wanted colour, a
    // reader that ignored the profile would pass too. The picture is of one colour, so any pixel
    // serves.
    QVERIFY(distance(unmanaged.pixelColor(10, 10), colour) > 5);
}

void TestPhotoReading::profiledBmpsAreReadInSrgb_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("damaged");

    if (fileContents(adobeRgbPath).isEmpty() || fileContents(srgbPath).isEmpty())
        QSKIP("colord-data's profiles are needed");
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
        QSKIP("ImageMagick's convert makes the BMPs and the reference");
    QTest::newRow("32 bits") << "TrueColorAlpha" << false;
    QTest::newRow("24 bits") << "TrueColor" << false;
    QTest::newRow("colour table") << "Palette" << false;
    QTest::newRow("profile said to lie beyond the file") << "TrueColor" << true;
}

// A V5 BMP with an embedded profile, as ImageMagick writes one: read in sRGB; one whose
// profile cannot be reached is read as its numbers are.
void TestPhotoReading::profiledBmpsAreReadInSrgb()
{
    QFETCH(QString, type);
    QFETCH(bool, damaged);
    const QString bmp = m_dir.filePath(QStringLiteral("profiled.bmp"));
    const QString reference = m_dir.filePath(QStringLiteral("reference.png"));
    // A gradient gives many colours, so the colour table row has a real table to convert. The BMP:
    // prefix fixes the format that convert writes.
    QVERIFY(run({QStringLiteral("convert"), QStringLiteral("-size"), QStringLiteral("30x20"),
                 QStringLiteral("gradient:#801380-#20c040"), QStringLiteral("-profile"), srgbPath,
                 QStringLiteral("-profile"), adobeRgbPath, QStringLiteral("-type"), type,
                 QStringLiteral("BMP:") + bmp}));
    QVERIFY(run({QStringLiteral("convert"), bmp, QStringLiteral("-profile"), srgbPath, reference}));
    QFile file(bmp);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The file header is 14 bytes, and the colour space type stands at byte 56 of a V5 header. The
    // value 'MBED' is stored low byte first and so reads "DEBM". This makes sure that convert
    // wrote the kind of header the next step edits.
    QCOMPARE(bytes.mid(14 + 56, 4), QByteArray("DEBM")); // the profile is embedded
    if (damaged) {
        // Byte 112 of the V5 header holds the offset of the profile. The new bytes, low byte
        // first, make 0x00FFFFF0, over 16 million, far past the end of a 30 x 20 picture. The
        // length is given because the last byte is zero.
        bytes.replace(14 + 112, 4, QByteArray("\xF0\xFF\xFF\x00", 4));
        // readAll left the position at the end, where writing would append a second copy.
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Closing flushes the change, so the reader opens the finished file.
    file.close();

    const QImage read = PictureFile::read(ExtensionRule::choiceFor(bmp), false);
    QCOMPARE(read.size(), QSize(30, 20));
    const int difference = largestDifference(read, QImage(reference));
    // The damaged file must still be read, but its Adobe RGB numbers stay unconverted and so lie
    // clearly away from the converted reference.
    if (damaged)
        QVERIFY2(difference > 5, qPrintable(QString::number(difference)));
    else
        QVERIFY2(difference <= 2, qPrintable(QString::number(difference)));
}

void TestPhotoReading::turnedWhileDecodingAsTurnedAfter_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<bool>("eightBitDisplay");
    QTest::addColumn<bool>("profile");

    // Sizes that end strips part-way, wider and higher than long.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        // None of these sizes is a multiple of 8, so the last blocks in both directions are partly
        // filled, and width and height differ so that a mix-up of the two shows. The four rows
        // cover colour, conversion, grey and the 8-bit display, each under all eight orientations.
        QTest::addRow("orientation %d, colour", orientation) << orientation << QSize(101, 75) << false << false << false;
        QTest::addRow("orientation %d, colour, Display P3", orientation) << orientation << QSize(45, 130) << false << false << true;
        QTest::addRow("orientation %d, grey", orientation) << orientation << QSize(70, 33) << true << false << false;
        QTest::addRow("orientation %d, 8-bit display", orientation) << orientation << QSize(33, 70) << false << true << false;
    }
}

// Turning the rows into place while they are decoded, converted or not, gives exactly
// the picture that decoding it as stored and then turning it with Qt's transforms gives;
// so does turning a decoded picture of any pixel size.
void TestPhotoReading::turnedWhileDecodingAsTurnedAfter()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(bool, grey);
    QFETCH(bool, eightBitDisplay);
    QFETCH(bool, profile);
    QImage picture(size, QImage::Format_RGB888);
    quint32 seed = 7;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // A fixed seed and unsigned 32-bit wrap-around give the same noise on each run. The
            // top byte is used, as it varies best in such a generator: the first step from 7 gives
            // 1025555898, whose top byte is 61. Red and green rise with x and y, so a misplaced
            // pixel differs from its neighbours.
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), int(seed >> 24)));
        }
    if (grey)
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray stored = plain(picture);
    if (profile)
        stored = withIccProfile(stored, displayP3Profile());
    const QImage expected = turnedAsQtTurns(JpegReader::decode(stored, eightBitDisplay), orientation);
    // The EXIF block is added to the same coded bytes that expected came from. JPEG loss is
    // therefore equal on both sides and the pictures can be compared exactly.
    const QImage turned = JpegReader::decode(withApp1(stored, exifWithOrientation(orientation)), eightBitDisplay);
    QCOMPARE(turned.format(), expected.format());
    QCOMPARE(turned.colorTable(), expected.colorTable());
    QVERIFY(turned == expected);
    // These take 4, 2, 8 and 16 bytes per pixel, sizes that the decoder's own 1- and 3-byte
    // results don't cover.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB16, QImage::Format_RGBA64, QImage::Format_RGBA32FPx4}) {
        const QImage decoded = JpegReader::decode(stored, eightBitDisplay).convertToFormat(format);
        QVERIFY2(ExifOrientation::upright(decoded, orientation) == turnedAsQtTurns(decoded, orientation),
                 qPrintable(QString::number(format)));
    }
}

void TestPhotoReading::lookupTableProfilesAsViewersShowThem_data()
{
    QTest::addColumn<QByteArray>("profile");

    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty() || !QFileInfo::exists(viewerSrgbPath))
        QSKIP("ImageMagick and icc-profiles-free's sRGB.icc give the reference");
    // Grid size, connection space and leading curves vary between the rows, so a reader can't pass
    // by handling a single layout of table.
    QTest::newRow("9-point grid into Lab") << lookupTableProfile(9, true, false);
    QTest::newRow("17-point grid into XYZ") << lookupTableProfile(17, false, false);
    QTest::newRow("tone curves, then a 9-point grid into Lab") << lookupTableProfile(9, true, true);
}

// A photo under a profile built from lookup tables reads as a colour-managed viewer
// shows it (ImageMagick, its rounding allowed), not as the engine's quick 8-bit
// transform gives it, which is tens of levels off.
void TestPhotoReading::lookupTableProfilesAsViewersShowThem()
{
    QFETCH(QByteArray, profile);
    const QString photo = m_dir.filePath(QStringLiteral("lookup-table.jpg"));
    const QString reference = m_dir.filePath(QStringLiteral("lookup-table.png"));
    // Kept without its profile as well, because the quick transform below must start from the same
    // coded pixels.
    const QByteArray plainPhoto = plain(colourfulPicture());
    writeFile(photo, withIccProfile(plainPhoto, profile));
    QVERIFY(run({QStringLiteral("convert"), photo, QStringLiteral("-profile"), viewerSrgbPath, reference}));
    const QImage expected(reference);

    const QImage read = PictureFile::read(ExtensionRule::choiceFor(photo), false);
    QCOMPARE(read.size(), expected.size());
    const int difference = largestDifference(read, expected);
    // Wider than the 2 allowed for simple profiles, since the reference too is interpolated from a
    // coarse table and rounded on the way.
    QVERIFY2(difference <= 6, qPrintable(QStringLiteral("differs by %1").arg(difference)));

    // The fixture shows the fault: the engine's default transform is far off.
    QImage quick = JpegReader::decode(plainPhoto, false).convertToFormat(QImage::Format_RGB888);
    cmsHPROFILE embedded = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // With flags 0 lcms may replace the chain of profiles by a precalculated table of its own for
    // 8-bit data, and that is the result wanted here for comparison.
    cmsHTRANSFORM transform = cmsCreateTransform(embedded, TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    // Row by row, as QImage may pad its lines. Source and target can be the same line because both
    // formats take 3 bytes per pixel.
    for (int y = 0; y < quick.height(); ++y)
        cmsDoTransform(transform, quick.scanLine(y), quick.scanLine(y), cmsUInt32Number(quick.width()));
    cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    cmsCloseProfile(embedded);
    // Twice the tolerance above, which leaves a clear gap between the two ways of converting. If
    // this check fails, the profile no longer tells them apart and the comparison above proves
    // little.
    QVERIFY2(largestDifference(quick, expected) > 12, qPrintable(QString::number(largestDifference(quick, expected))));
}

ALMAVERA_TEST_MAIN(TestPhotoReading)
#include "tst_photoreading.moc"

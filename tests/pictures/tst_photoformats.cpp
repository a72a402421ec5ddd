// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileContents.h"
#include "ProfileBytes.h"
#include "TestMain.h"

#include "page/Failure.h"
#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QtEndian>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libheif/heif.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstring>

namespace {

const QString srgbPath = QStringLiteral("/usr/share/color/icc/colord/sRGB.icc");
const QString adobeRgbPath = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");

bool run(const QStringList &command, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(command.first(), command.mid(1));
    const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (!ran)
        qWarning().noquote() << command.join(QLatin1Char(' ')) << process.readAllStandardError();
    return ran;
}

// The largest difference of any channel, transparency included, between two pictures
// as they would be drawn over any colour: their colours multiplied by their alpha;
// where is set to the first pixel that differs that much.
int largestDifference(const QImage &a, const QImage &b, QString *where = nullptr)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const int difference = std::max({qAbs(qRed(l[x]) - qRed(r[x])), qAbs(qGreen(l[x]) - qGreen(r[x])),
                                             qAbs(qBlue(l[x]) - qBlue(r[x])), qAbs(qAlpha(l[x]) - qAlpha(r[x]))});
            if (difference > largest && where)
                *where = QStringLiteral("(%1, %2): %3 against %4")
                             .arg(x).arg(y).arg(l[x], 8, 16, QLatin1Char('0')).arg(r[x], 8, 16, QLatin1Char('0'));
            largest = std::max(largest, difference);
        }
    }
    return largest;
}

// A HEIF (HEVC) or AVIF (AV1) file of picture, coded without loss, whose rotation and
// mirror boxes say to show it in the given EXIF orientation: libheif's own encoder
// writes them, which its command-line encoder does not offer.
bool writeOrientedHeif(const QImage &picture, int orientation, bool avif, const QString &path)
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    bool written = heif_context_get_encoder_for_format(context, avif ? heif_compression_AV1 : heif_compression_HEVC,
                                                       &encoder).code == heif_error_Ok;
    if (written) {
        heif_encoder_set_lossless(encoder, 1);
        heif_encoder_set_parameter_string(encoder, "chroma", "444");
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        heif_image *image = nullptr;
        heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
        heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
        heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
        nclx->matrix_coefficients = heif_matrix_coefficients_RGB_GBR;
        nclx->full_range_flag = 1;
        heif_encoding_options *options = heif_encoding_options_alloc();
        options->image_orientation = heif_orientation(orientation);
        options->output_nclx_profile = nclx;
        written = heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok
            && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
        heif_encoding_options_free(options);
        heif_nclx_color_profile_free(nclx);
        heif_image_release(image);
        heif_encoder_release(encoder);
    }
    heif_context_free(context);
    return written;
}

// An ImageMagick command. Its PNG files hold no chunks that would tell the fixtures'
// encoders of another tone curve, nor any after the pixels, so that a file cut short is
// cut in its pixels.
QStringList magick(const QStringList &arguments)
{
    return QStringList{QStringLiteral("convert"), QStringLiteral("-define"),
                       QStringLiteral("png:exclude-chunks=bKGD,cHRM,gAMA,date,tEXt,tIME")}
        + arguments;
}

QString messageOf(const QString &path)
{
    try {
        PictureFile::read(ExtensionRule::choiceFor(path), false);
    } catch (const Failure &failure) {
        return failure.message();
    }
    return QString();
}

} // namespace

class TestPhotoFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readAsTheirJudgeShowsThem_data();
    void readAsTheirJudgeShowsThem();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void declaredSizeIsCheckedBeforeDecoding_data();
    void declaredSizeIsCheckedBeforeDecoding();
    void onlyRegularFilesAreRead();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool make(const QList<QStringList> &commands) const;

    QTemporaryDir m_dir;
};

bool TestPhotoFormats::make(const QList<QStringList> &commands) const
{
    for (const QStringList &command : commands) {
        if (!run(command, m_dir.path()))
            return false;
    }
    return true;
}

// The pictures every fixture is made from, by ImageMagick: four quadrants of their own
// colour (so that any turn or mirror shows), the same in Adobe RGB with its profile,
// with transparency from opaque to 20 %, and a 16-bit gradient whose samples lie between
// 8-bit levels; and the quadrants stored turned for the orientations 6 and 7.
// A grey profile of linear samples, far from sRGB's curve: Little CMS's own.
QByteArray linearGreyProfile()
{
    cmsToneCurve *linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    cmsFreeToneCurve(linear);
    return profileBytes(profile);
}

void TestPhotoFormats::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *tool : {"convert", "exiftool", "heif-enc", "heif-convert", "avifenc", "cwebp", "dwebp", "cjxl", "djxl"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 makes the fixtures or judges them").arg(QLatin1String(tool))));
    }
    if (fileContents(srgbPath).isEmpty() || fileContents(adobeRgbPath).isEmpty())
        QSKIP("colord-data's profiles are needed");
    {
        QFile profile(path(QStringLiteral("linear-grey.icc")));
        QVERIFY(profile.open(QIODevice::WriteOnly) && profile.write(linearGreyProfile()) > 0);
    }
    QVERIFY(make({
        magick({QStringLiteral("-size"), QStringLiteral("32x20"), QStringLiteral("xc:#d02010"), QStringLiteral("xc:#20b040"),
         QStringLiteral("+append"), QStringLiteral("("), QStringLiteral("-size"), QStringLiteral("32x20"),
         QStringLiteral("xc:#2030c0"), QStringLiteral("xc:#f0f0e0"), QStringLiteral("+append"), QStringLiteral(")"),
         QStringLiteral("-append"), QStringLiteral("+repage"), QStringLiteral("PNG24:upright.png")}),
        magick({QStringLiteral("upright.png"), QStringLiteral("-profile"), srgbPath, QStringLiteral("-profile"),
         adobeRgbPath, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("+repage"), QStringLiteral("PNG24:adobe.png")}),
        magick({QStringLiteral("upright.png"), QStringLiteral("("), QStringLiteral("-size"), QStringLiteral("64x40"),
         QStringLiteral("gradient:white-gray20"), QStringLiteral(")"), QStringLiteral("-alpha"), QStringLiteral("off"),
         QStringLiteral("-compose"), QStringLiteral("CopyOpacity"), QStringLiteral("-composite"), QStringLiteral("+repage"),
         QStringLiteral("PNG32:alpha.png")}),
        magick({QStringLiteral("-size"), QStringLiteral("40x64"), QStringLiteral("gradient:#102030-#f0e0d0"),
         QStringLiteral("-rotate"), QStringLiteral("90"), QStringLiteral("-depth"), QStringLiteral("16"),
         QStringLiteral("+repage"), QStringLiteral("deep.png")}),
        magick({QStringLiteral("upright.png"), QStringLiteral("-rotate"), QStringLiteral("-90"), QStringLiteral("+repage"),
         QStringLiteral("PNG24:stored6.png")}),
        magick({QStringLiteral("-size"), QStringLiteral("64x40"), QStringLiteral("gradient:white-black"),
         QStringLiteral("-colorspace"), QStringLiteral("Gray"), QStringLiteral("-depth"), QStringLiteral("8"),
         QStringLiteral("-profile"), QStringLiteral("linear-grey.icc"), QStringLiteral("grey.png")}),
        magick({QStringLiteral("upright.png"), QStringLiteral("-rotate"), QStringLiteral("-90"), QStringLiteral("-flop"),
         QStringLiteral("+repage"), QStringLiteral("PNG24:stored7.png")}),
    }));
}

// Each format, each way a photo comes: the file made by the format's own encoder (or,
// where it cannot write what the row needs, by its library), read, and compared with
// what the format's own decoder shows, in sRGB by ImageMagick with a real profile.
// Orientation rows are coded without loss and must also come out as the upright
// picture itself.
void TestPhotoFormats::readAsTheirJudgeShowsThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QStringList>>("makeFile");
    QTest::addColumn<QList<QStringList>>("makeReference");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("transparent");

    const QString exiftool = QStringLiteral("exiftool");
    const auto tag = [&](int orientation, const QString &file) {
        return QStringList{exiftool, QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                           QStringLiteral("-Orientation=%1").arg(orientation), QStringLiteral("-n"), file};
    };
    // The decoded file in sRGB: a profile it carries converted, none taken as sRGB's. Kept
    // at 16 bits, which the comparison rounds to 8 (ImageMagick's own 8 bits are cut, not
    // rounded).
    const auto inSrgb = [&](const QString &decoded) {
        return magick({decoded, QStringLiteral("-profile"), srgbPath, QStringLiteral("-depth"),
                           QStringLiteral("16"), QStringLiteral("reference.png")});
    };
    // A decoder that drops the profile: its samples taken as Adobe RGB's, as coded.
    const auto fromAdobe = [&](const QString &decoded) {
        return magick({decoded, QStringLiteral("-strip"), QStringLiteral("-profile"), adobeRgbPath,
                           QStringLiteral("-profile"), srgbPath, QStringLiteral("reference.png")});
    };
    const auto row = [](const char *name, const QString &file, const QList<QStringList> &makeFile,
                        const QList<QStringList> &makeReference, int tolerance, bool transparent = false) {
        QTest::newRow(name) << file << makeFile << makeReference << tolerance << transparent;
    };
    const QStringList uprightReference = magick({QStringLiteral("upright.png"), QStringLiteral("reference.png")});

    for (const QString &kind : {QStringLiteral("heic"), QStringLiteral("avif")}) {
        const QString f = QStringLiteral("photo.") + kind;
        const QStringList encoder{QStringLiteral("heif-enc"), QStringLiteral("-q"), QStringLiteral("90"),
                                  QStringLiteral("-o"), f};
        const QList<QStringList> judge{{QStringLiteral("heif-convert"), f, QStringLiteral("decoded.png")},
                                       inSrgb(QStringLiteral("decoded.png"))};
        const QByteArray k = kind.toLatin1();
        row(k + ", plain", f, {encoder + QStringList{QStringLiteral("upright.png")}}, judge, 1);
        row(k + ", orientation 6", f, {{QStringLiteral("libheif"), QStringLiteral("stored6.png"), QStringLiteral("6")}},
            judge, 1);
        row(k + ", orientation 7", f, {{QStringLiteral("libheif"), QStringLiteral("stored7.png"), QStringLiteral("7")}},
            judge, 1);
        row(k + ", Adobe RGB profile", f, {encoder + QStringList{QStringLiteral("adobe.png")}}, judge, 3);
        row(k + ", transparency", f, {encoder + QStringList{QStringLiteral("alpha.png")}}, judge, 1, true);
        // Debian 12's AV1 encoder fails an assertion on deep pictures under libheif;
        // libavif's encoder makes them.
        for (const int bits : {10, 12}) {
            const QStringList deep = kind == QLatin1String("avif")
                ? QStringList{QStringLiteral("avifenc"), QStringLiteral("-d"), QString::number(bits), QStringLiteral("deep.png"), f}
                : encoder + QStringList{QStringLiteral("-b"), QString::number(bits), QStringLiteral("deep.png")};
            row(k + ", " + QByteArray::number(bits) + "-bit", f, {deep}, judge, 1);
        }
    }

    // A colour description in place of a profile: NTSC's primaries and white, gamma 2.2,
    // which colord-data's NTSC profile describes for ImageMagick.
    const QString ntscPath = QStringLiteral("/usr/share/color/icc/colord/NTSC-RGB.icc");
    row("avif, colour description", QStringLiteral("photo.avif"),
        {{QStringLiteral("avifenc"), QStringLiteral("--cicp"), QStringLiteral("4/4/6"), QStringLiteral("upright.png"),
          QStringLiteral("photo.avif")}},
        {{QStringLiteral("heif-convert"), QStringLiteral("photo.avif"), QStringLiteral("decoded.png")},
         magick({QStringLiteral("decoded.png"), QStringLiteral("-strip"), QStringLiteral("-profile"), ntscPath,
                 QStringLiteral("-profile"), srgbPath, QStringLiteral("-depth"), QStringLiteral("16"),
                 QStringLiteral("reference.png")})},
        3);

    const QString webp = QStringLiteral("photo.webp");
    const QStringList cwebp{QStringLiteral("cwebp"), QStringLiteral("-quiet"), QStringLiteral("-q"), QStringLiteral("90"),
                            QStringLiteral("-exact"), QStringLiteral("-metadata"), QStringLiteral("icc")};
    const QList<QStringList> dwebp{{QStringLiteral("dwebp"), QStringLiteral("-quiet"), webp, QStringLiteral("-o"),
                                    QStringLiteral("decoded.png")},
                                   inSrgb(QStringLiteral("decoded.png"))};
    row("webp, plain", webp, {cwebp + QStringList{QStringLiteral("upright.png"), QStringLiteral("-o"), webp}}, dwebp, 0);
    for (int orientation : {6, 7}) {
        row(orientation == 6 ? "webp, orientation 6" : "webp, orientation 7", webp,
            {cwebp + QStringList{QStringLiteral("-lossless"), QStringLiteral("stored%1.png").arg(orientation),
                                 QStringLiteral("-o"), webp},
             tag(orientation, webp)},
            {uprightReference}, 0);
    }
    // Coded without loss: near Adobe RGB's greens a level's loss is many in sRGB.
    row("webp, Adobe RGB profile", webp,
        {cwebp + QStringList{QStringLiteral("-lossless"), QStringLiteral("adobe.png"), QStringLiteral("-o"), webp}},
        {dwebp.first(), fromAdobe(QStringLiteral("decoded.png"))}, 3);
    row("webp, transparency", webp, {cwebp + QStringList{QStringLiteral("alpha.png"), QStringLiteral("-o"), webp}}, dwebp,
        0, true);

    const QString png = QStringLiteral("photo.png");
    const QList<QStringList> pngJudge{inSrgb(png)};
    row("png, plain", png, {magick({QStringLiteral("upright.png"), png})}, pngJudge, 0);
    for (int orientation : {6, 7})
        row(orientation == 6 ? "png, orientation 6" : "png, orientation 7", png,
            {magick({QStringLiteral("stored%1.png").arg(orientation), png}), tag(orientation, png)}, {uprightReference}, 0);
    row("png, Adobe RGB profile", png, {magick({QStringLiteral("adobe.png"), png})}, pngJudge, 3);
    row("png, transparency", png, {magick({QStringLiteral("alpha.png"), png})}, pngJudge, 0, true);
    row("png, 16-bit", png, {magick({QStringLiteral("deep.png"), png})}, pngJudge, 0);
    row("png, grey profile", png, {magick({QStringLiteral("grey.png"), png})}, pngJudge, 1);

    const QString tiff = QStringLiteral("photo.tiff");
    const QList<QStringList> magickTiff{magick({tiff, QStringLiteral("-auto-orient"), QStringLiteral("-profile"), srgbPath,
                                         QStringLiteral("-depth"), QStringLiteral("16"), QStringLiteral("reference.png")})};
    row("tiff, plain", tiff, {magick({QStringLiteral("upright.png"), tiff})}, magickTiff, 0);
    for (int orientation : {6, 7})
        row(orientation == 6 ? "tiff, orientation 6" : "tiff, orientation 7", tiff,
            {magick({QStringLiteral("stored%1.png").arg(orientation), tiff}), tag(orientation, tiff)}, magickTiff, 0);
    row("tiff, Adobe RGB profile", tiff, {magick({QStringLiteral("adobe.png"), tiff})}, magickTiff, 3);
    row("tiff, transparency", tiff, {magick({QStringLiteral("alpha.png"), tiff})}, magickTiff, 1, true);
    row("tiff, 16-bit", tiff, {magick({QStringLiteral("deep.png"), tiff})}, magickTiff, 0);
    row("tiff, grey profile", tiff, {magick({QStringLiteral("grey.png"), tiff})}, magickTiff, 1);
    row("tiff, JPEG-compressed", tiff,
        {magick({QStringLiteral("upright.png"), QStringLiteral("-compress"), QStringLiteral("jpeg"), tiff})}, magickTiff, 2);

    const QString jxl = QStringLiteral("photo.jxl");
    const QStringList cjxl{QStringLiteral("cjxl"), QStringLiteral("--quiet")};
    const QList<QStringList> djxl{{QStringLiteral("djxl"), jxl, QStringLiteral("decoded.png"), QStringLiteral("--quiet")},
                                  inSrgb(QStringLiteral("decoded.png"))};
    row("jxl, plain", jxl, {cjxl + QStringList{QStringLiteral("upright.png"), jxl, QStringLiteral("-q"), QStringLiteral("90")}},
        djxl, 1);
    for (int orientation : {6, 7})
        row(orientation == 6 ? "jxl, orientation 6" : "jxl, orientation 7", jxl,
            {magick({QStringLiteral("stored%1.png").arg(orientation), QStringLiteral("tagged.png")}),
             tag(orientation, QStringLiteral("tagged.png")),
             cjxl + QStringList{QStringLiteral("tagged.png"), jxl, QStringLiteral("-d"), QStringLiteral("0")}},
            {uprightReference}, 0);
    row("jxl, Adobe RGB profile, lossless", jxl,
        {cjxl + QStringList{QStringLiteral("adobe.png"), jxl, QStringLiteral("-d"), QStringLiteral("0")}}, djxl, 3);
    // Coded in JPEG XL's own colour space, which the library turns into sRGB itself:
    // djxl asked for sRGB is the judge (asked for the file's Adobe RGB, its 8 bits near
    // Adobe RGB's greens lose more than the reader does).
    row("jxl, Adobe RGB profile, lossy", jxl,
        {cjxl + QStringList{QStringLiteral("adobe.png"), jxl, QStringLiteral("-q"), QStringLiteral("90")}},
        {{QStringLiteral("djxl"), jxl, QStringLiteral("decoded.png"), QStringLiteral("--color_space=RGB_D65_SRG_Per_SRG"),
          QStringLiteral("--quiet")},
         inSrgb(QStringLiteral("decoded.png"))},
        1);
    // djxl and the library's own 8-bit output round the samples' floating-point values
    // each its own way.
    row("jxl, transparency", jxl, {cjxl + QStringList{QStringLiteral("alpha.png"), jxl, QStringLiteral("-d"), QStringLiteral("0")}},
        djxl, 1, true);
    row("jxl, grey profile", jxl, {cjxl + QStringList{QStringLiteral("grey.png"), jxl, QStringLiteral("-d"), QStringLiteral("0")}},
        djxl, 1);
    row("jxl, 16-bit", jxl, {cjxl + QStringList{QStringLiteral("deep.png"), jxl, QStringLiteral("-d"), QStringLiteral("0")}},
        djxl, 1);
}

void TestPhotoFormats::readAsTheirJudgeShowsThem()
{
    QFETCH(QString, file);
    QFETCH(QList<QStringList>, makeFile);
    QFETCH(QList<QStringList>, makeReference);
    QFETCH(int, tolerance);
    QFETCH(bool, transparent);
    QFile::remove(path(file));
    for (const QStringList &command : makeFile) {
        if (command.first() == QLatin1String("libheif")) {
            const bool written = writeOrientedHeif(QImage(path(command[1])), command[2].toInt(), file.endsWith(QLatin1String(".avif")),
                                                   path(file));
            if (!written)
                QSKIP("libheif has no encoder for this format");
            // Upright as the format's own decoder shows it, and as this one shows it.
            QVERIFY(largestDifference(PictureFile::read(ExtensionRule::choiceFor(path(file)), false),
                                      QImage(path(QStringLiteral("upright.png"))))
                    <= 1);
        } else {
            QVERIFY(make({command}));
        }
    }
    QVERIFY(make(makeReference));

    const QImage read = PictureFile::read(ExtensionRule::choiceFor(path(file)), false);
    const QImage reference(path(QStringLiteral("reference.png")));
    QCOMPARE(read.size(), reference.size());
    QCOMPARE(read.hasAlphaChannel(), transparent);
    QString where;
    const int difference = largestDifference(read, reference, &where);
    QVERIFY2(difference <= tolerance, qPrintable(QStringLiteral("differs by %1 at %2").arg(difference).arg(where)));
}

// A file that is cut short or whose header is garbled is refused with the library's
// own words (or, where the library has none, words of this reader's), never with a
// number or nothing.
void TestPhotoFormats::damagedFilesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("makeFile");
    QTest::addColumn<QString>("damage");

    const QStringList formats{QStringLiteral("heic"), QStringLiteral("avif"), QStringLiteral("webp"), QStringLiteral("png"),
                              QStringLiteral("tiff"), QStringLiteral("jxl")};
    const QList<QStringList> makers{
        {QStringLiteral("heif-enc"), QStringLiteral("-q"), QStringLiteral("90"), QStringLiteral("-o"), QStringLiteral("photo.heic"),
         QStringLiteral("upright.png")},
        {QStringLiteral("heif-enc"), QStringLiteral("-A"), QStringLiteral("-q"), QStringLiteral("90"), QStringLiteral("-o"),
         QStringLiteral("photo.avif"), QStringLiteral("upright.png")},
        {QStringLiteral("cwebp"), QStringLiteral("-quiet"), QStringLiteral("upright.png"), QStringLiteral("-o"),
         QStringLiteral("photo.webp")},
        magick({QStringLiteral("upright.png"), QStringLiteral("photo.png")}),
        magick({QStringLiteral("upright.png"), QStringLiteral("-compress"), QStringLiteral("zip"), QStringLiteral("photo.tiff")}),
        {QStringLiteral("cjxl"), QStringLiteral("--quiet"), QStringLiteral("upright.png"), QStringLiteral("photo.jxl")},
    };
    for (qsizetype i = 0; i < formats.size(); ++i) {
        for (const char *damage : {"cut short", "garbled header", "empty"})
            QTest::newRow(qPrintable(formats[i] + QLatin1String(", ") + QLatin1String(damage)))
                << QStringLiteral("photo.") + formats[i] << makers[i] << QString::fromLatin1(damage);
    }
}

void TestPhotoFormats::damagedFilesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QStringList, makeFile);
    QFETCH(QString, damage);
    QVERIFY(make({makeFile}));
    QByteArray bytes = fileContents(path(file));
    QVERIFY(bytes.size() > 64);
    if (damage == QLatin1String("cut short"))
        bytes.truncate(bytes.size() * 2 / 3);
    else if (damage == QLatin1String("garbled header"))
        std::memset(bytes.data() + 4, 'x', 12);
    else
        bytes.clear();
    QFile out(path(file));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();

    const QString message = messageOf(path(file));
    QVERIFY2(!message.isEmpty(), "the damaged file was read");
    QVERIFY2(message.contains(QRegularExpression(QStringLiteral("[a-z]{3,} [a-z]{2,}"))), qPrintable(message));
}

// A few bytes can declare any size; the limit is met before a pixel is decoded. The
// files are small ones whose header is made to declare 30000 x 30000 pixels.
void TestPhotoFormats::declaredSizeIsCheckedBeforeDecoding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("declaringHugeSize");

    const auto made = [this](const QString &file) {
        return make({magick({QStringLiteral("upright.png"), QStringLiteral("-compress"), QStringLiteral("none"), file})})
            ? fileContents(path(file))
            : QByteArray();
    };
    QByteArray png = made(QStringLiteral("small.png"));
    QVERIFY(png.size() > 33);
    // The header chunk's width and height, then its checksum over type and data.
    qToBigEndian<quint32>(30000, png.data() + 16);
    qToBigEndian<quint32>(30000, png.data() + 20);
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + 12), 17)), png.data() + 29);
    QTest::newRow("png") << QStringLiteral("huge.png") << png;

    QByteArray tiff = made(QStringLiteral("small.tiff"));
    QVERIFY(tiff.startsWith("II*"));
    // ImageWidth and ImageLength in the first directory, whichever type they are stored in.
    const quint32 directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const quint16 entries = qFromLittleEndian<quint16>(tiff.constData() + directory);
    for (quint16 i = 0; i < entries; ++i) {
        char *entry = tiff.data() + directory + 2 + 12 * i;
        const quint16 tagNumber = qFromLittleEndian<quint16>(entry);
        if (tagNumber == 256 || tagNumber == 257) {
            if (qFromLittleEndian<quint16>(entry + 2) == 3)
                qToLittleEndian<quint16>(30000, entry + 8);
            else
                qToLittleEndian<quint32>(30000, entry + 8);
        }
    }
    QTest::newRow("tiff") << QStringLiteral("huge.tiff") << tiff;
}

void TestPhotoFormats::declaredSizeIsCheckedBeforeDecoding()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, declaringHugeSize);
    QFile out(path(file));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(declaringHugeSize);
    out.close();
    QCOMPARE(messageOf(path(file)), QStringLiteral("Out of memory"));
}

void TestPhotoFormats::onlyRegularFilesAreRead()
{
    for (const QString &name : {QStringLiteral("pipe.heic"), QStringLiteral("pipe.webp"), QStringLiteral("pipe.jxl")}) {
        QVERIFY(mkfifo(QFile::encodeName(path(name)).constData(), 0600) == 0);
        QCOMPARE(messageOf(path(name)), QStringLiteral("Not a regular file"));
    }
}

ALMAVERA_TEST_MAIN(TestPhotoFormats)
#include "tst_photoformats.moc"

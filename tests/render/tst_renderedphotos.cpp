/*
 * Puts a four-coloured test photo on a page, once through the separate renderer process and once
 * through the program's own window, and finds it again by its colours. The helpers that make a
 * page return it as an image, null when a step failed, and PhotoOnPage scans that image for the
 * box of each quarter. The tests compare the joint size and the arrangement of the boxes with what
 * the EXIF orientation calls for. Photos and pages share one temporary folder under fixed names,
 * so a later data row writes to the same files as an earlier one.
 */
#include "PageWindows.h"
#include "PhotoJpeg.h"
#include "RendererProcess.h"
#include "TestMain.h"

#include "pictures/ExtensionRule.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

namespace {

// The photo's four quarters, in colours the rest of a default page does not use.
const QColor topLeft(230, 0, 230);
const QColor topRight(0, 200, 220);
const QColor bottomLeft(255, 140, 0);
const QColor bottomRight(0, 110, 0);
// Even on both sides, so the quarters are equal at 30x20; not square, so a quarter turn shows in
// the size as well as in the corners.
constexpr QSize storedSize(60, 40);

QImage quarters()
{
    QImage picture(storedSize, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The halves meet at x = 30 and y = 20: pixel (29, 20) is left and bottom, so it gets
            // bottomLeft.
            const bool right = x >= picture.width() / 2;
            const bool bottom = y >= picture.height() / 2;
            picture.setPixelColor(x, y, bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft));
        }
    return picture;
}

// The tolerance holds for each channel by itself and is inclusive: at 24, a red of 206 still
// matches 230 and 205 does not.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Where the photo lies on a page: the box of each quarter's colour.
struct PhotoOnPage
{
    std::map<char, QRect> boxes;

    explicit PhotoOnPage(const QImage &page)
    {
        // The letters are those of the corner strings. Any two of these colours lie more than 48
        // apart in some channel, so with a tolerance of 24 a pixel matches at most one of them.
        const std::pair<char, QColor> colours[] = {
            {'m', topLeft}, {'c', topRight}, {'o', bottomLeft}, {'d', bottomRight}};
        const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
        // A box starts as a null QRect, which united with a pixel gives just that pixel, and then
        // grows with each match. One stray pixel elsewhere on the page would stretch it and upset
        // the size check. A colour that is not found gets no entry.
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                for (const auto &[letter, colour] : colours)
                    if (near(rgb.pixelColor(x, y), colour, 24))
                        boxes[letter] |= QRect(x, y, 1, 1);
    }

    QRect whole() const
    {
        // Stays null, with size 0x0, when no colour was found.
        QRect united;
        for (const auto &[letter, box] : boxes)
            united |= box;
        return united;
    }

    // Which quarter's colour is in each corner: top left, top right, bottom left,
    // bottom right.
    QString corners() const
    {
        const QRect all = whole();
        // A corner that no box falls in keeps its '?', so a missing quarter cannot pass for a
        // correct arrangement.
        QString found(4, u'?');
        for (const auto &[letter, box] : boxes) {
            // Bottom adds 2 and right adds 1. With the photo 60 wide from x = 0, the whole has its
            // centre at 29, a left quarter at 14 and a right one at 44.
            const int at = (box.center().y() > all.center().y() ? 2 : 0) + (box.center().x() > all.center().x() ? 1 : 0);
            found[at] = QLatin1Char(letter);
        }
        return found;
    }
};

// The first entry is the program and the rest its arguments, so the list must not be empty. A
// program that cannot start, crashes, exits with another status than 0 or takes over 30 s gives
// false.
bool run(const QStringList &command)
{
    QProcess process;
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// A photo as a camera stores it, on the renderer's page and on the program's saved one:
// upright by its EXIF orientation, at the upright size, in its colours.
class TestRenderedPhotos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void photoStandsUpright_data();
    void photoStandsUpright();
    void profiledPhotoKeepsItsColours();

private:
    QImage savedByProgram(const QString &photo);
    QImage rendered(const QString &photo);
    QImage renderedPdf(const QString &photo);

    QTemporaryDir m_dir;
};

// Each answer is queued in the dialogs before the click that asks for it: the year, the picture,
// then the file to save to.
QImage TestRenderedPhotos::savedByProgram(const QString &photo)
{
    PageWindows windows;
    PageWindow &window = windows.show(false);
    ScriptedPageDialogs &dialogs = windows.dialogs(false);
    dialogs.years.push_back(QStringLiteral("2026"));
    window.Anno1Click();
    dialogs.picturesToInsert.push_back(ExtensionRule::choiceFor(photo));
    window.InserisciImmagine1Click();
    const QString saved = m_dir.filePath(QStringLiteral("saved.bmp"));
    dialogs.pageFileNames.push_back(ExtensionRule::choiceFor(saved));
    window.Salva1Click();
    if (!windows.errors.shown.isEmpty() || dialogs.asked.contains(QStringLiteral("load failure")))
        return QImage();
    return QImage(saved);
}

QImage TestRenderedPhotos::rendered(const QString &photo)
{
    const QString out = m_dir.filePath(QStringLiteral("rendered.png"));
    const RendererProcess process = RendererProcess::run(
        {QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--picture"), photo, QStringLiteral("--out"), out});
    // The folder may still hold a page from an earlier row, so the file is read only after a
    // successful exit.
    if (process.exitCode != 0)
        return QImage();
    return QImage(out, "PNG");
}

// The renderer's PDF page as poppler rasterises it, at the page picture's resolution.
QImage TestRenderedPhotos::renderedPdf(const QString &photo)
{
    const QString out = m_dir.filePath(QStringLiteral("rendered.pdf"));
    const RendererProcess process = RendererProcess::run(
        {QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--picture"), photo, QStringLiteral("--out"), out});
    // With -singlefile, pdftoppm adds just ".png" to this name and no page number.
    const QString raster = m_dir.filePath(QStringLiteral("raster"));
    if (process.exitCode != 0
        || !run({QStringLiteral("pdftoppm"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), out, raster}))
        return QImage();
    return QImage(raster + QStringLiteral(".png"), "PNG");
}

void TestRenderedPhotos::photoStandsUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("corners");

    // m c / o d as stored; where each is once the photo stands as EXIF means it.
    const char *rows[] = {"mcod", "cmdo", "docm", "odmc", "mocd", "omdc", "dcom", "cdmo"};
    // Row 6, "omdc", is a quarter turn clockwise: the stored bottom left comes to the top left and
    // the stored top left to the top right.
    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("orientation %d", orientation) << orientation << QString::fromLatin1(rows[orientation - 1]);
}

void TestRenderedPhotos::photoStandsUpright()
{
    QFETCH(int, orientation);
    QFETCH(QString, corners);
    const QString photo = m_dir.filePath(QStringLiteral("photo.jpg"));
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(PhotoJpeg::withApp1(PhotoJpeg::plain(quarters()), PhotoJpeg::exifWithOrientation(orientation)));
    file.close();
    // Orientations 5 to 8 swap the sides, so 60x40 stands as 40x60.
    const QSize upright = orientation <= 4 ? storedSize : storedSize.transposed();

    const QImage pages[] = {rendered(photo), savedByProgram(photo)};
    for (const QImage &page : pages) {
        QVERIFY(!page.isNull());
        const PhotoOnPage found(page);
        QCOMPARE(found.whole().size(), upright);
        QCOMPARE(found.corners(), corners);
    }
    // Without poppler's tool the row still counts by the two pages checked above.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return;
    // On paper, resampled: the size to within a pixel's blur at each edge.
    const QImage paper = renderedPdf(photo);
    QVERIFY(!paper.isNull());
    const PhotoOnPage found(paper);
    const QSize difference = found.whole().size() - upright;
    QVERIFY2(qAbs(difference.width()) <= 2 && qAbs(difference.height()) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(found.whole().width()).arg(found.whole().height())));
    QCOMPARE(found.corners(), corners);
}

// An Adobe RGB photo turned by its orientation: its quarters come out in the colours
// they had before the photo was put into Adobe RGB.
void TestRenderedPhotos::profiledPhotoKeepsItsColours()
{
    const QString srgb = QStringLiteral("/usr/share/color/icc/colord/sRGB.icc");
    const QString adobe = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");
    if (!QFile::exists(srgb) || !QFile::exists(adobe))
        QSKIP("colord-data's profiles are needed");
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        QSKIP("ImageMagick's convert and exiftool make the photo");
    const QString source = m_dir.filePath(QStringLiteral("quarters.png"));
    const QString photo = m_dir.filePath(QStringLiteral("adobe.jpg"));
    QVERIFY(quarters().save(source));
    // The PNG carries no profile, so the first -profile only declares its colours to be sRGB; the
    // second converts them to Adobe RGB and embeds that profile.
    QVERIFY(run({QStringLiteral("convert"), source, QStringLiteral("-profile"), srgb, QStringLiteral("-profile"), adobe,
                 QStringLiteral("-quality"), QStringLiteral("98"), photo}));
    // With -n the 6 is taken as the raw EXIF value, not as a description in words.
    QVERIFY(run({QStringLiteral("exiftool"), QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                 QStringLiteral("-Orientation=6"), QStringLiteral("-n"), photo}));

    const QImage pages[] = {rendered(photo), savedByProgram(photo)};
    for (const QImage &page : pages) {
        QVERIFY(!page.isNull());
        const PhotoOnPage found(page);
        QCOMPARE(found.whole().size(), storedSize.transposed());
        QCOMPARE(found.corners(), QStringLiteral("omdc"));
        const std::pair<char, QColor> quarterColours[] = {
            {'m', topLeft}, {'c', topRight}, {'o', bottomLeft}, {'d', bottomRight}};
        for (const auto &[letter, colour] : quarterColours) {
            // The corner check has passed, so all four letters have a box and at() finds them. The
            // centre lies away from the blurred edges, which allows a tolerance of 6; the 24 used
            // to find the box would let a wrong conversion through.
            const QColor shown = page.pixelColor(found.boxes.at(letter).center());
            QVERIFY2(near(shown, colour, 6), qPrintable(QStringLiteral("%1 shows %2").arg(QLatin1Char(letter)).arg(shown.name())));
        }
    }
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a source file.
ALMAVERA_TEST_MAIN(TestRenderedPhotos)
#include "tst_renderedphotos.moc"

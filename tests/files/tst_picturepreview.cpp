/*
 * Checks that the picture file dialogs preview a selected file as inserting it would read it, down
 * to the fitted placement, the preview window and live updates. One temporary folder, filled once
 * before the tests, supplies the sample files; tests that need special contents add their own
 * under other names. Since the pane reads beside the interface, tests start a read with showFile,
 * wait until isReading turns false, and then compare the caption. Modal windows are driven by
 * callbacks registered before the window opens. These store what they see in locals, which are
 * checked after the window has closed.
 */
#include "TestMain.h"
#include "WhenModalOpen.h"

#include "CraftedBmp.h"
#include "FourComponentJpeg.h"

#include "pictures/ExtensionRule.h"
#include "pictures/PictureFile.h"
#include "files/PictureFileDialog.h"
#include "files/PictureFitView.h"
#include "files/PictureFormatList.h"
#include "files/PicturePreviewPane.h"
#include "files/PicturePreviewWindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// One flat colour is enough, because the tests tell pictures apart by size alone.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// The pixel rows are encoded at 24 bits here. Callers may change header fields afterwards, but
// pixelData stays as it is unless they replace it too.
CraftedBmp trueColour(int width, int height)
{
    CraftedBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixelData = CraftedBmp::rowsOf(picture(width, height), 24, false);
    return bmp;
}

// What inserting the file gives: the picture, or null when it fails.
QImage inserted(const QString &path)
{
    try {
        // The rule is chosen from the path, as for a real insertion. A reader that throws and one
        // that returns a null image look the same to the caller.
        return PictureFile::read(ExtensionRule::choiceFor(path), PictureFile::eightBitDisplay());
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

// Qt Test pairs a test with its rows by the _data suffix, so the two declarations need not be
// neighbours. A new test needs its slot declared here to be run.
class TestPicturePreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void paneShowsReadablePicturesOnly_data();
    void paneShowsReadablePicturesOnly();
    void paneShowsWhatInsertionReads_data();
    void paneShowsWhatInsertionReads();
    void pictureIsFittedIntoThePane_data();
    void pictureIsFittedIntoThePane();
    void previewButtonOpensThePreviewWindow();
    void photoIsReadReducedBesideTheInterface();
    void previewWindowFitsTheScreen_data();
    void paneFollowsTheFileWhenItIsWritten_data();
    void paneFollowsTheFileWhenItIsWritten();
    void previewWindowFitsTheScreen();
    void bothDialogsPreviewTheSelectedFile_data();
    void bothDialogsPreviewTheSelectedFile();
    void rememberedFileIsPreviewedWhenTheDialogOpens_data();
    void rememberedFileIsPreviewedWhenTheDialogOpens();

private:
    // Builds the path without checking that the file exists, so it serves for files still to be
    // written and for the missing one as well.
    QString inFolder(const QString &name) const { return m_folder.filePath(name); }

    // Shared by all tests and deleted with its contents when the test object goes. A file written
    // by one test is still there for the next.
    QTemporaryDir m_folder;
};

void TestPicturePreview::initTestCase()
{
    // Moves Qt's writable standard locations to test directories, and has to happen before a
    // dialog is created.
    QStandardPaths::setTestModeEnabled(true);
    // A failure in initTestCase makes Qt Test skip the remaining tests, so none runs against a
    // half-filled folder.
    QVERIFY(m_folder.isValid());
    QVERIFY(picture(40, 30).save(inFolder(QStringLiteral("wide.bmp")), "BMP"));
    QVERIFY(picture(64, 48).save(inFolder(QStringLiteral("photo.jpg")), "JPEG"));
    QVERIFY(picture(20, 60).save(inFolder(QStringLiteral("tall.JPEG")), "JPEG"));
    QVERIFY(picture(16, 16).save(inFolder(QStringLiteral("icon.ico")), "ICO"));
    // The explicit format argument overrides the suffix. This file and the three bitmap-data ones
    // below therefore hold data that does not match their names.
    QVERIFY(picture(64, 48).save(inFolder(QStringLiteral("jpeg-data.bmp")), "JPEG"));
    QVERIFY(picture(40, 30).save(inFolder(QStringLiteral("bitmap-data.wmf")), "BMP"));
    QVERIFY(picture(40, 30).save(inFolder(QStringLiteral("bitmap-data.gif")), "BMP"));
    QVERIFY(picture(40, 30).save(inFolder(QStringLiteral("bitmap-data.png")), "BMP"));
    QVERIFY(picture(50, 20).save(inFolder(QStringLiteral("screenshot.png")), "PNG"));
    QVERIFY(picture(30, 20).save(inFolder(QStringLiteral("SHOT.PNG")), "PNG"));
    // The local QFile is closed when the function ends, which is when the buffered text is certain
    // to be in the file.
    QFile text(inFolder(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    // A directory with a picture suffix: its name alone would pass for a bitmap.
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("folder.bmp")));
}

// The caption column also encodes the outcome: "Picture:" means nothing is shown, while a size
// with its leading space means the picture is shown.
void TestPicturePreview::paneShowsReadablePicturesOnly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");

    QTest::newRow("bmp") << "wide.bmp" << " (40x30)";
    QTest::newRow("jpg") << "photo.jpg" << " (64x48)";
    QTest::newRow("jpeg, upper case") << "tall.JPEG" << " (20x60)";
    QTest::newRow("ico") << "icon.ico" << " (16x16)";
    QTest::newRow("text file") << "notes.txt" << "Picture:";
    QTest::newRow("missing file") << "missing.bmp" << "Picture:";
    QTest::newRow("folder") << "folder.bmp" << "Picture:";
    // Read by the type its name gives, never by content.
    QTest::newRow("JPEG named .bmp") << "jpeg-data.bmp" << "Picture:";
    QTest::newRow("metafile, no reader") << "bitmap-data.wmf" << "Picture:";
    QTest::newRow("type not in the list") << "bitmap-data.gif" << "Picture:";
    QTest::newRow("png") << "screenshot.png" << " (50x20)";
    QTest::newRow("png, upper case") << "SHOT.PNG" << " (30x20)";
    QTest::newRow("BMP named .png") << "bitmap-data.png" << "Picture:";
}

void TestPicturePreview::paneShowsReadablePicturesOnly()
{
    QFETCH(QString, file);
    QFETCH(QString, caption);
    PicturePreviewPane pane(PictureFormatList::registered());
    // Gives the pane a picture to forget. A refused second file must clear it, and a late result
    // for this first one must not replace the second, since nothing waits between the two calls.
    pane.showFile(inFolder(QStringLiteral("wide.bmp")));
    pane.showFile(inFolder(file));
    QTRY_VERIFY(!pane.isReading());

    // Caption, picture and button have to agree, so the expected state of the last two is derived
    // from the caption.
    const bool shown = caption != QLatin1String("Picture:");
    QCOMPARE(pane.caption(), caption);
    QCOMPARE(pane.showsPicture(), shown);
    QCOMPARE(pane.findChild<QToolButton *>()->isEnabled(), shown);
    QCOMPARE(pane.findChild<QToolButton *>()->toolTip(), QStringLiteral("Preview"));
}

void TestPicturePreview::paneShowsWhatInsertionReads_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("caption");

    // JPEGs with four colour components are expected to be refused, whether stored as CMYK or as
    // YCCK.
    QTest::newRow("cmyk jpeg") << "cmyk.jpg" << fourComponentJpeg(JCS_CMYK) << "Picture:";
    QTest::newRow("ycck jpeg") << "ycck.jpeg" << fourComponentJpeg(JCS_YCCK) << "Picture:";
    // The rows were made at 24 bits, 12 bytes for four pixels, while 16 bits need 8. The refusal
    // therefore cannot come from too little pixel data.
    CraftedBmp core16 = trueColour(4, 3);
    core16.infoHeaderSize = 12;
    core16.bitsPerPixel = 16;
    QTest::newRow("core header at 16 bits") << "core16.bmp" << core16.bytes() << "Picture:";
    CraftedBmp damagedRle;
    damagedRle.width = 4;
    damagedRle.height = 2;
    damagedRle.bitsPerPixel = 8;
    damagedRle.compression = 1;
    damagedRle.colourTable = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    damagedRle.coloursUsed = 2;
    // The first pair asks for five pixels of colour 1 in a row four wide; the second ends the
    // bitmap. Colour 1 exists in the table, so the run length is the damage. The explicit length 4
    // is needed because the zero byte would otherwise end the string early.
    damagedRle.pixelData = QByteArray("\x05\x01\x00\x01", 4); // a run past the row
    QTest::newRow("damaged rle8") << "damaged.bmp" << damagedRle.bytes() << "Picture:";

    // Each header size gets its own row and file name, and both are expected to be read like an
    // ordinary bitmap.
    for (quint32 headerSize : {52u, 56u}) {
        CraftedBmp longer = trueColour(5, 3);
        longer.infoHeaderSize = headerSize;
        QTest::addRow("%u-byte header", headerSize) << QStringLiteral("header%1.bmp").arg(headerSize)
                                                   << longer.bytes() << " (5x3)";
    }
    CraftedBmp bigPalette = trueColour(6, 2);
    bigPalette.bitsPerPixel = 8;
    // Six pixels at 8 bits take six bytes, padded to a multiple of four: 8 bytes a row, two rows.
    // Each byte picks colour 1.
    bigPalette.pixelData = QByteArray(2 * 8, '\x01');
    // One index byte reaches entry 255 at most, so the last 44 entries cannot be used. The
    // remainder keeps red within a byte: entry 256 starts again at 0.
    for (int i = 0; i < 300; ++i)
        bigPalette.colourTable.append(qRgb(i % 256, 0, 0));
    // Must match the length of the table appended above.
    bigPalette.coloursUsed = 300;
    QTest::newRow("palette beyond 256 entries") << "palette.bmp" << bigPalette.bytes() << " (6x2)";
    QTest::newRow("zero bytes, inserted as no picture") << "empty.bmp" << QByteArray() << "Picture:";
}

// Preview and insertion read a file with the same reader: the pane shows a picture
// exactly when inserting the file would give it, at the same size.
void TestPicturePreview::paneShowsWhatInsertionReads()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QString, caption);
    const QString path = inFolder(file);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(contents);
    // Closing flushes the contents, so both the pane and the later insertion read the complete
    // file.
    out.close();

    PicturePreviewPane pane(PictureFormatList::registered());
    pane.showFile(path);
    QTRY_VERIFY(!pane.isReading());
    // Compared with a fixed expectation first. Checking pane against insertion alone would also
    // pass if both were wrong in the same way.
    QCOMPARE(pane.caption(), caption);
    const QImage read = inserted(path);
    QCOMPARE(pane.showsPicture(), !read.isNull());
    if (!read.isNull())
        QCOMPARE(pane.caption(), QString::asprintf(" (%dx%d)", read.width(), read.height()));
}

void TestPicturePreview::pictureIsFittedIntoThePane_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");
    // The origin is not at zero, so a placement that forgets the area's offset fails.
    const QRect area(2, 2, 100, 80);
    const QRect pane(1, 1, 179, 269);

    // The spare room is halved on each side: 2 + (100 - 40) / 2 = 32 and 2 + (80 - 30) / 2 = 27.
    QTest::newRow("fits: own size, centred") << area << QSize(40, 30) << QRect(32, 27, 40, 30);
    QTest::newRow("exactly the area") << area << QSize(100, 80) << area;
    // A picture that has to be scaled starts at the area's top left corner and is not centred.
    // Here the factor is 100 / 200, so the height 50 becomes 25.
    QTest::newRow("too wide: to the width") << area << QSize(200, 50) << QRect(2, 2, 100, 25);
    QTest::newRow("too high: to the height") << area << QSize(50, 160) << QRect(2, 2, 25, 80);
    // The smaller ratio decides, whichever side is the longer one: nothing is cut off.
    QTest::newRow("wider than high, too high") << area << QSize(120, 100) << QRect(2, 2, 96, 80);
    QTest::newRow("square, too big: to the height") << area << QSize(160, 160) << QRect(2, 2, 80, 80);
    // The width ratio 179 / 200 is smaller than 269 / 210 and decides. The height comes to 187.95
    // and is cut to 187, so fractions are dropped, not rounded.
    QTest::newRow("higher than wide, too wide") << pane << QSize(200, 210) << QRect(1, 1, 179, 187);
    QTest::newRow("portrait photo") << pane << QSize(3000, 4000) << QRect(1, 1, 179, 238);
    QTest::newRow("landscape photo") << pane << QSize(4000, 3000) << QRect(1, 1, 179, 134);
    // Scaling by 269 / 300 gives a width of 89.67, again cut to 89.
    QTest::newRow("only too high, narrow") << pane << QSize(100, 300) << QRect(1, 1, 89, 269);
}

void TestPicturePreview::pictureIsFittedIntoThePane()
{
    QFETCH(QRect, area);
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    const QRect placed = PictureFitView::placement(picture, area);
    QCOMPARE(placed, drawn);
    // Holds for each row regardless of the expected rectangle, so a mistyped row cannot allow a
    // picture to stick out.
    QVERIFY(area.contains(placed));
}

void TestPicturePreview::previewButtonOpensThePreviewWindow()
{
    PicturePreviewPane pane(PictureFormatList::registered());
    pane.show();
    pane.showFile(inFolder(QStringLiteral("photo.jpg")));
    QTRY_VERIFY(!pane.isReading());

    QString title;
    QSize size;
    QPoint centre;
    bool tool = false;
    bool closedByEsc = false;
    // Registered before the click that opens the window. The callback records values instead of
    // verifying them, because a failing QVERIFY would merely leave the lambda, with the window
    // still open.
    whenModalOpen([&](QWidget *window) {
        title = window->windowTitle();
        size = window->size();
        centre = window->geometry().center();
        tool = window->windowType() == Qt::Tool;
        QTest::keyClick(window, Qt::Key_Escape);
        closedByEsc = !window->isVisible();
        // Closes the window when Esc did not, so that the test goes on and fails at closedByEsc
        // instead of waiting.
        if (!closedByEsc)
            window->close();
    });
    QTest::mouseClick(pane.findChild<QToolButton *>(), Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("Preview"));
    // The 64x48 photo is small enough for its own size, with one margin on either side of it in
    // both directions.
    QCOMPARE(size, QSize(64 + 2 * PicturePreviewWindow::Margin, 48 + 2 * PicturePreviewWindow::Margin));
    // Centred as placed before the window frame is known.
    QVERIFY2((centre - pane.screen()->geometry().center()).manhattanLength() <= 8,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
    QVERIFY(tool);
    QVERIFY(closedByEsc);
}

// A photo is read beside the user interface, which goes on at once, and reduced by
// libjpeg as far as it still covers the pane's area; the caption gives its own size.
void TestPicturePreview::photoIsReadReducedBesideTheInterface()
{
    const QString path = inFolder(QStringLiteral("large.jpg"));
    PictureFile::writePagePicture(picture(1600, 1200), ExtensionRule::choiceFor(path));
    PicturePreviewPane pane(PictureFormatList::registered());
    pane.show();
    pane.showFile(path);
    // No events are processed since showFile, so this shows that the call returned with the read
    // still under way.
    QVERIFY(pane.isReading());
    QCOMPARE(pane.caption(), QStringLiteral("Picture:"));
    QTRY_VERIFY(!pane.isReading());
    QCOMPARE(pane.caption(), QStringLiteral(" (1600x1200)"));
    const auto *view = pane.findChild<PictureFitView *>();
    const QSize shown = view->picture().size();
    // Narrower than the original proves the reduction; covering the view in both directions proves
    // it did not go too far and would not need enlarging.
    QVERIFY2(shown.width() < 1600 && shown.width() >= view->contentsRect().width() && shown.height() >= view->contentsRect().height(),
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    // Reductions in eighths keep the ratio exact here: one eighth of 1600x1200 is 200x150.
    QCOMPARE(double(shown.width()) / shown.height(), 4.0 / 3.0);
}

void TestPicturePreview::previewWindowFitsTheScreen_data()
{
    QTest::addColumn<QSize>("picture");
    // Taken from the running screen, so the two rows built on it sit right at the limit on
    // whatever display the tests use.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();

    QTest::newRow("camera photo, 6000 x 4000") << QSize(6000, 4000);
    QTest::newRow("portrait photo, 3000 x 4000") << QSize(3000, 4000);
    QTest::newRow("panorama, 9000 x 300") << QSize(9000, 300);
    QTest::newRow("tall strip, 200 x 5000") << QSize(200, 5000);
    // Fills the area by itself, which leaves no room for margins and title bar, so it must be
    // scaled too.
    QTest::newRow("the available area") << available;
    QTest::newRow("as wide as the available area") << available - QSize(0, 100);
    QTest::newRow("small: its own size") << QSize(300, 200);
}

// A picture too large for the screen is shown scaled down, proportions kept, in a
// window that lies inside the screen's available area, title bar and all.
void TestPicturePreview::previewWindowFitsTheScreen()
{
    QFETCH(QSize, picture);
    QImage image(picture, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    QWidget parent;
    parent.show();
    PicturePreviewWindow window(image, &parent);
    window.show();
    // The frame's size is known only once the window is on screen; before that, frameGeometry
    // could leave out the title bar.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect available = window.screen()->availableGeometry();
    const QRect framed = window.frameGeometry();
    QVERIFY2(available.contains(framed),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(framed.x()).arg(framed.y()).arg(framed.width()).arg(framed.height())));
    const int margin = 2 * PicturePreviewWindow::Margin;
    const QSize shown = window.size() - QSize(margin, margin);
    // Pictures are scaled down but never enlarged.
    QVERIFY(shown.width() <= picture.width() && shown.height() <= picture.height());
    // One side fills the room or the picture is shown at its own size; the other keeps
    // the proportions, to within the pixel rounding gives.
    QVERIFY(shown == picture || framed.width() == available.width() || framed.height() == available.height());
    // Compares the ratios by cross multiplication, without division. For 6000x4000 shown 1000
    // wide, the height 666.67 cut to 666 gives 4,000,000 - 3,996,000 = 4000, below the limit of
    // 6000. The 64-bit products cannot overflow with large pictures.
    QVERIFY2(qAbs(qint64(shown.width()) * picture.height() - qint64(shown.height()) * picture.width())
                 < std::max(picture.width(), picture.height()),
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
}

// The how column selects a branch of the write lambda; "in place" matches none of the names
// compared there and takes the final one.
void TestPicturePreview::paneFollowsTheFileWhenItIsWritten_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("caption");

    QTest::newRow("rewritten in place") << "in place" << " (25x10)";
    QTest::newRow("replaced by renaming another over it") << "rename" << " (25x10)";
    QTest::newRow("written with what no reader takes") << "garbage" << "Picture:";
    QTest::newRow("removed") << "remove" << "Picture:";
}

// The selected file changes under the open dialog: the pane shows what inserting it
// would read now, and goes on following it.
void TestPicturePreview::paneFollowsTheFileWhenItIsWritten()
{
    QFETCH(QString, how);
    QFETCH(QString, caption);
    const QString path = inFolder(QStringLiteral("changing.bmp"));
    // Rows share this name, so what an earlier row left is removed. The result is ignored because
    // the file may not exist.
    QFile::remove(path);
    QVERIFY(picture(40, 30).save(path, "BMP"));
    PicturePreviewPane pane(PictureFormatList::registered());
    pane.showFile(path);
    QTRY_VERIFY(!pane.isReading());
    QCOMPARE(pane.caption(), QStringLiteral(" (40x30)"));

    // QVERIFY inside returns from the lambda alone; a failure is recorded, but the test body
    // carries on.
    const auto write = [&](const QImage &newPicture) {
        if (how == QLatin1String("remove")) {
            QVERIFY(QFile::remove(path));
        } else if (how == QLatin1String("rename")) {
            const QString other = inFolder(QStringLiteral("changing.new"));
            QVERIFY(newPicture.save(other, "BMP"));
            // std::rename puts the new file over an existing one, which QFile::rename refuses to
            // do. Both names lie in the same folder, so no copying between file systems is
            // involved.
            QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            // Truncating leaves the file empty for a moment, and the new data is complete only
            // when this QFile closes at the end of the block. The pane may notice either state on
            // the way.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (how == QLatin1String("garbage"))
                file.write("not a picture at all");
            else
                QVERIFY(newPicture.save(&file, "BMP"));
        }
    };
    write(picture(25, 10));
    // Waits for the caption first, because isReading may still be false before the change is
    // noticed. The caption is compared again after the read, since "Picture:" is also what the
    // pane shows while reading.
    QTRY_COMPARE(pane.caption(), caption);
    QTRY_VERIFY(!pane.isReading());
    QCOMPARE(pane.caption(), caption);
    QCOMPARE(pane.findChild<PictureFitView *>()->picture().isNull(), caption == QLatin1String("Picture:"));
    // Writing again makes no sense for these two: one would write the same garbage, the other
    // would fail to remove a file already gone.
    if (how == QLatin1String("garbage") || how == QLatin1String("remove"))
        return;
    // Still followed after the change.
    write(picture(7, 9));
    // A size not used before in this test, so an outdated caption cannot pass.
    QTRY_COMPARE(pane.caption(), QStringLiteral(" (7x9)"));
}

void TestPicturePreview::bothDialogsPreviewTheSelectedFile_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void TestPicturePreview::bothDialogsPreviewTheSelectedFile()
{
    QFETCH(bool, save);
    // Applies to the whole process and stays set afterwards. The test passes no folder to the
    // dialog itself.
    QDir::setCurrent(m_folder.path());
    PictureFileDialog pictureDialog = save ? PictureFileDialog::forSaving(nullptr)
                                           : PictureFileDialog::forOpening(nullptr);

    // Collects three captions in order: at opening, after the bitmap and after the text file. The
    // last shows that choosing an unreadable file clears the picture.
    QStringList captions;
    whenModalOpen([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *pane = dialog->findChild<PicturePreviewPane *>();
        // The model, and the list's object name below, belong to Qt's own widget dialog; a native
        // dialog would have neither.
        auto *model = dialog->findChild<QFileSystemModel *>();
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        captions.append(pane->caption());
        for (const char *name : {"wide.bmp", "notes.txt"}) {
            // Every type is listed under "All"; the list shows what is chosen from it.
            const QModelIndex file = model->index(inFolder(QLatin1String(name)));
            // The index comes straight from the file system model, so it suits the list only as
            // long as no proxy model sits between them.
            list->setCurrentIndex(file);
            QTRY_VERIFY(!pane->isReading());
            captions.append(pane->caption());
        }
        dialog->reject();
    });
    pictureDialog.run();
    QCOMPARE(captions, (QStringList{QStringLiteral("Picture:"), QStringLiteral(" (40x30)"),
                                    QStringLiteral("Picture:")}));
}

void TestPicturePreview::rememberedFileIsPreviewedWhenTheDialogOpens_data()
{
    // Uses the same open and save rows, so a new kind of dialog added there is covered here as
    // well.
    bothDialogsPreviewTheSelectedFile_data();
}

// The dialog opens with the last confirmed file selected in its list; the pane shows
// it, as it would after a click on it.
void TestPicturePreview::rememberedFileIsPreviewedWhenTheDialogOpens()
{
    QFETCH(bool, save);
    QDir::setCurrent(m_folder.path());
    PictureFileDialog pictureDialog = save ? PictureFileDialog::forSaving(nullptr)
                                           : PictureFileDialog::forOpening(nullptr);
    // The first run confirms a file by typing its name and pressing Return, which gives the dialog
    // something to remember. The second run uses the same PictureFileDialog object.
    whenModalOpen([&](QWidget *modal) {
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(QStringLiteral("wide.bmp"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QVERIFY(pictureDialog.run());

    QString caption;
    QStringList selected;
    whenModalOpen([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *pane = dialog->findChild<PicturePreviewPane *>();
        // Nothing is selected in this callback, so a picture in the pane can only result from the
        // opening itself.
        QTRY_VERIFY(!pane->isReading());
        caption = pane->caption();
        selected = dialog->selectedFiles();
        dialog->reject();
    });
    pictureDialog.run();
    // Checked before the caption, so a failure tells whether the selection or the preview was
    // lost.
    QCOMPARE(selected, QStringList{inFolder(QStringLiteral("wide.bmp"))});
    QCOMPARE(caption, QStringLiteral(" (40x30)"));
}

// Q_OBJECT is used in a source file here, so the moc file has to be included after the class.
ALMAVERA_TEST_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"

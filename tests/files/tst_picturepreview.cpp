#include "TestMain.h"
#include "WhenModalOpen.h"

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
#include <QListView>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

} // namespace

class TestPicturePreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void paneShowsReadablePicturesOnly_data();
    void paneShowsReadablePicturesOnly();
    void pictureIsFittedIntoThePane_data();
    void pictureIsFittedIntoThePane();
    void previewButtonOpensThePreviewWindow();
    void bothDialogsPreviewTheSelectedFile_data();
    void bothDialogsPreviewTheSelectedFile();

private:
    QString inFolder(const QString &name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

void TestPicturePreview::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_folder.isValid());
    QVERIFY(picture(40, 30).save(inFolder(QStringLiteral("wide.bmp")), "BMP"));
    QVERIFY(picture(64, 48).save(inFolder(QStringLiteral("photo.jpg")), "JPEG"));
    QVERIFY(picture(20, 60).save(inFolder(QStringLiteral("tall.JPEG")), "JPEG"));
    QVERIFY(picture(16, 16).save(inFolder(QStringLiteral("icon.ico")), "ICO"));
    QVERIFY(picture(64, 48).save(inFolder(QStringLiteral("jpeg-data.bmp")), "JPEG"));
    QVERIFY(picture(40, 30).save(inFolder(QStringLiteral("bitmap-data.wmf")), "BMP"));
    QVERIFY(picture(40, 30).save(inFolder(QStringLiteral("bitmap-data.png")), "BMP"));
    QFile text(inFolder(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("folder.bmp")));
}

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
    QTest::newRow("type not in the list") << "bitmap-data.png" << "Picture:";
}

void TestPicturePreview::paneShowsReadablePicturesOnly()
{
    QFETCH(QString, file);
    QFETCH(QString, caption);
    PicturePreviewPane pane(PictureFormatList::registered());
    pane.showFile(inFolder(QStringLiteral("wide.bmp")));
    pane.showFile(inFolder(file));

    const bool shown = caption != QLatin1String("Picture:");
    QCOMPARE(pane.caption(), caption);
    QCOMPARE(pane.showsPicture(), shown);
    QCOMPARE(pane.findChild<QToolButton *>()->isEnabled(), shown);
    QCOMPARE(pane.findChild<QToolButton *>()->toolTip(), QStringLiteral("Preview"));
}

void TestPicturePreview::pictureIsFittedIntoThePane_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");
    const QRect area(2, 2, 100, 80);

    QTest::newRow("fits: own size, centred") << QSize(40, 30) << QRect(32, 27, 40, 30);
    QTest::newRow("exactly the area") << QSize(100, 80) << area;
    QTest::newRow("too wide: to the width") << QSize(200, 50) << QRect(2, 2, 100, 25);
    QTest::newRow("too high: to the height") << QSize(50, 160) << QRect(2, 2, 25, 80);
    QTest::newRow("wider than high, too high") << QSize(120, 100) << QRect(2, 2, 100, 83);
    QTest::newRow("square, too big: to the height") << QSize(160, 160) << QRect(2, 2, 80, 80);
}

void TestPicturePreview::pictureIsFittedIntoThePane()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    QCOMPARE(PictureFitView::placement(picture, QRect(2, 2, 100, 80)), drawn);
}

void TestPicturePreview::previewButtonOpensThePreviewWindow()
{
    PicturePreviewPane pane(PictureFormatList::registered());
    pane.show();
    pane.showFile(inFolder(QStringLiteral("photo.jpg")));

    QString title;
    QSize size;
    QPoint centre;
    bool tool = false;
    bool closedByEsc = false;
    whenModalOpen([&](QWidget *window) {
        title = window->windowTitle();
        size = window->size();
        centre = window->geometry().center();
        tool = window->windowType() == Qt::Tool;
        QTest::keyClick(window, Qt::Key_Escape);
        closedByEsc = !window->isVisible();
        if (!closedByEsc)
            window->close();
    });
    QTest::mouseClick(pane.findChild<QToolButton *>(), Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("Preview"));
    QCOMPARE(size, QSize(64 + 2 * PicturePreviewWindow::Margin, 48 + 2 * PicturePreviewWindow::Margin));
    // Centred as placed before the window frame is known.
    QVERIFY2((centre - pane.screen()->geometry().center()).manhattanLength() <= 8,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
    QVERIFY(tool);
    QVERIFY(closedByEsc);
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
    QDir::setCurrent(m_folder.path());
    PictureFileDialog pictureDialog = save ? PictureFileDialog::forSaving(nullptr)
                                           : PictureFileDialog::forOpening(nullptr);

    QStringList captions;
    whenModalOpen([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *pane = dialog->findChild<PicturePreviewPane *>();
        auto *model = dialog->findChild<QFileSystemModel *>();
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        captions.append(pane->caption());
        for (const char *name : {"wide.bmp", "notes.txt"}) {
            // Every type is listed under "All"; the list shows what is chosen from it.
            const QModelIndex file = model->index(inFolder(QLatin1String(name)));
            list->setCurrentIndex(file);
            captions.append(pane->caption());
        }
        dialog->reject();
    });
    pictureDialog.run();
    QCOMPARE(captions, (QStringList{QStringLiteral("Picture:"), QStringLiteral(" (40x30)"),
                                    QStringLiteral("Picture:")}));
}

ALMAVERA_TEST_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"

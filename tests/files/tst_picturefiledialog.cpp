/*
 * Drives the picture open and save dialogs as a user would, and checks the types they offer, the
 * file and type they return and remember, and the texts their lists show. Since run() does not
 * return while the dialog is open, a test first queues its actions with whenDialogOpen, then calls
 * run(), and afterwards compares what the handler wrote into the test's own variables. Each test
 * run gets a new temporary folder that is also the current directory, so typed names and expected
 * paths both start from it.
 */
#include "ShownFileList.h"
#include "TestMain.h"

#include "files/PictureFileDialog.h"
#include "files/PictureFormatList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// Runs `act` on the file dialog once it is open. `act` must close the dialog; checks
// are made on what it records, after the dialog has returned.
void whenDialogOpen(std::function<void(QFileDialog *)> act, int triesLeft = 300)
{
    // The timer fires inside the dialog's own event loop, which is how the handler gets to run
    // while run() is waiting. Tries come 10 ms apart and stop after about three seconds without a
    // call to act. The lambda copies act because this function has returned by then.
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            act(dialog);
        else if (triesLeft > 0)
            whenDialogOpen(act, triesLeft - 1);
    });
}

// Selects the 1-based file type as a user does, with the keyboard on the type list,
// passing through the last type so that the type changes even when it was selected.
void chooseType(QFileDialog *dialog, int index)
{
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QTest::keyClick(types, Qt::Key_End);
    // Home puts the list on type 1, so the steps down count from a known place: for index 3, two
    // presses of Down.
    QTest::keyClick(types, Qt::Key_Home);
    for (int i = 1; i < index; ++i)
        QTest::keyClick(types, Qt::Key_Down);
}

QLineEdit *nameField(QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

void confirmName(QFileDialog *dialog, const QString &name)
{
    // Replaces the whole field, so the name the dialog opened with does not mix with the new one.
    nameField(dialog)->setText(name);
    QTest::keyClick(nameField(dialog), Qt::Key_Return);
}

QStringList descriptions(const QList<PictureFileType> &types)
{
    QStringList result;
    for (const PictureFileType &type : types)
        result.append(type.description);
    return result;
}

} // namespace

// The tests share nothing but m_folder, which init() replaces before each test function and each
// of its data rows, so no test sees files left by another.
class TestPictureFileDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void openTypesFollowTheFormatList_data();
    void openTypesFollowTheFormatList();
    void dialogsOpenOnTheirStartingType_data();
    void dialogsOpenOnTheirStartingType();
    void nameTypedWithoutExtensionIsCompleted_data();
    void nameTypedWithoutExtensionIsCompleted();
    void confirmedFileAndTypeAreRememberedCancelledOnesAreNot();
    void rememberedNameKeepsItsExtensionWhenTheTypeChanges();
    void listShowsTheFilesOfTheSelectedType_data();
    void listShowsTheFilesOfTheSelectedType();
    void listShowsNamesSizesAndTypesInFull_data();
    void pastedAndTypedPathsOpen_data();
    void pastedAndTypedPathsOpen();
    void listShowsNamesSizesAndTypesInFull();

private:
    // Gives the full path of a name in the test's folder. An absolute name would come back
    // unchanged, as QDir::filePath joins relative ones only.
    QString inFolder(const QString &name) const { return QDir(m_folder->path()).filePath(name); }
    void createFile(const QString &name) const;

    // Held by pointer because a QTemporaryDir cannot be assigned anew; replacing it deletes the
    // former folder with its files.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestPictureFileDialog::initTestCase()
{
    // Qt's file dialog keeps its history in the user's settings; keep tests out of them.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPictureFileDialog::init()
{
    // If the folder cannot be made, the check below fails and Qt Test does not run the test that
    // would have used it.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // A dialog that remembers no file opens on the current directory, and relative names typed
    // into it are resolved there.
    QDir::setCurrent(m_folder->path());
}

void TestPictureFileDialog::createFile(const QString &name) const
{
    // Makes the folders in the name first: for "sub.d/x", sub.d has to exist before the file can
    // be opened for writing.
    QDir().mkpath(QFileInfo(inFolder(name)).path());
    QFile file(inFolder(name));
    // A failure here leaves this helper only: the test is marked as failed, but the calling
    // function goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content is no picture whatever the extension says; the tests that call this look at file
    // names.
    file.write("data");
}

void TestPictureFileDialog::openTypesFollowTheFormatList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pattern");
    // The patterns stand in the order of the types in rows 2 to 15. A new format therefore changes
    // this string, adds a row and raises the count that the test compares.
    const QString all =
        QStringLiteral("*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.heic;*.heif;*.avif;*.webp;*.png;*.tif;*.tiff;*.jxl");
    QTest::newRow("1") << 1 << QStringLiteral("All (%1)").arg(all) << all;
    QTest::newRow("2") << 2 << QStringLiteral("JPEG Image File (*.jpg)") << QStringLiteral("*.jpg");
    QTest::newRow("3") << 3 << QStringLiteral("JPEG Image File (*.jpeg)") << QStringLiteral("*.jpeg");
    QTest::newRow("4") << 4 << QStringLiteral("Bitmaps (*.bmp)") << QStringLiteral("*.bmp");
    QTest::newRow("5") << 5 << QStringLiteral("Icons (*.ico)") << QStringLiteral("*.ico");
    QTest::newRow("6") << 6 << QStringLiteral("Enhanced Metafiles (*.emf)") << QStringLiteral("*.emf");
    QTest::newRow("7") << 7 << QStringLiteral("Metafiles (*.wmf)") << QStringLiteral("*.wmf");
    // The photo formats, after the types the program always had.
    QTest::newRow("8") << 8 << QStringLiteral("HEIC Image File (*.heic)") << QStringLiteral("*.heic");
    QTest::newRow("9") << 9 << QStringLiteral("HEIF Image File (*.heif)") << QStringLiteral("*.heif");
    QTest::newRow("10") << 10 << QStringLiteral("AVIF Image File (*.avif)") << QStringLiteral("*.avif");
    QTest::newRow("11") << 11 << QStringLiteral("WebP Image File (*.webp)") << QStringLiteral("*.webp");
    QTest::newRow("12") << 12 << QStringLiteral("PNG Image File (*.png)") << QStringLiteral("*.png");
    QTest::newRow("13") << 13 << QStringLiteral("TIFF Image File (*.tif)") << QStringLiteral("*.tif");
    QTest::newRow("14") << 14 << QStringLiteral("TIFF Image File (*.tiff)") << QStringLiteral("*.tiff");
    QTest::newRow("15") << 15 << QStringLiteral("JPEG XL Image File (*.jxl)") << QStringLiteral("*.jxl");
}

void TestPictureFileDialog::openTypesFollowTheFormatList()
{
    QFETCH(int, index);
    QFETCH(QString, description);
    QFETCH(QString, pattern);
    const QList<PictureFileType> types = PictureFileDialog::forOpening(nullptr).fileTypes();
    // Fifteen is "All" and fourteen types of one extension each. Checked before the lookups below,
    // so that a shorter list ends the test instead of being read past its end.
    QCOMPARE(types.size(), 15);
    // Filter indexes count from 1 and the list from 0.
    QCOMPARE(types.at(index - 1).description, description);
    QCOMPARE(types.at(index - 1).pattern, pattern);
}

void TestPictureFileDialog::dialogsOpenOnTheirStartingType_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("shownTypes");
    QTest::addColumn<QString>("selectedType");

    // Taken from the format list itself, as its texts are checked word for word in
    // openTypesFollowTheFormatList; this row checks that the dialog shows them all in the same
    // order.
    const QStringList openTypes = descriptions(PictureFormatList::registered().fileTypes());
    QTest::newRow("open, index 1") << false << openTypes << openTypes.first();
    // The save dialog's stored index 4 names no type.
    QTest::newRow("save, index 4")
        << true
        << QStringList{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("JPEG Image File (*.jpg)")}
        << QStringLiteral("Bitmaps (*.bmp)");
}

void TestPictureFileDialog::dialogsOpenOnTheirStartingType()
{
    QFETCH(bool, save);
    QFETCH(QStringList, shownTypes);
    QFETCH(QString, selectedType);
    PictureFileDialog pictureDialog = save ? PictureFileDialog::forSaving(nullptr)
                                           : PictureFileDialog::forOpening(nullptr);
    // The save dialog keeps its index 4 although it has two types; the dialog then opens on the
    // first, Bitmaps.
    QCOMPARE(pictureDialog.filterIndex(), save ? 4 : 1);

    QStringList seenTypes;
    QString seenType, seenName, seenFolder;
    // These start at the opposite of what is expected, so a handler that never ran, or did not
    // find the box, fails the checks instead of passing them.
    bool overwriteConfirmed = true;
    bool readOnlyShown = false, readOnlyTicked = true, sizeGrip = true;
    QSize openedSize, afterResize, minimum, maximum;
    whenDialogOpen([&](QFileDialog *dialog) {
        if (auto *readOnly = dialog->findChild<QCheckBox *>(QStringLiteral("readOnlyBox"))) {
            readOnlyShown = readOnly->isVisible();
            readOnlyTicked = readOnly->isChecked();
        }
        sizeGrip = dialog->isSizeGripEnabled();
        openedSize = dialog->size();
        minimum = dialog->minimumSize();
        maximum = dialog->maximumSize();
        // Tries to enlarge the dialog by 120 x 90. With its minimum and maximum both equal to the
        // opened size, the resize must have no effect.
        dialog->resize(openedSize + QSize(120, 90));
        afterResize = dialog->size();
        seenTypes = dialog->nameFilters();
        seenType = dialog->selectedNameFilter();
        seenName = nameField(dialog)->text();
        seenFolder = dialog->directory().absolutePath();
        // With DontConfirmOverwrite set, an existing file is returned without a question.
        // Otherwise a second modal box would open in the row "save, over existing file" and hold
        // up the test.
        overwriteConfirmed = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
    QVERIFY(!pictureDialog.run());
    QCOMPARE(seenTypes, shownTypes);
    QCOMPARE(seenType, selectedType);
    // The name both dialogs start with before a file has been chosen.
    QCOMPARE(seenName, QStringLiteral("mesario"));
    QCOMPARE(seenFolder, QDir(m_folder->path()).absolutePath());
    QVERIFY(!overwriteConfirmed);
    QVERIFY(readOnlyShown);
    QVERIFY(!readOnlyTicked);
    // A fixed size: nothing to drag, and the window system is told it cannot change.
    QVERIFY(!sizeGrip);
    QCOMPARE(minimum, openedSize);
    QCOMPARE(maximum, openedSize);
    QCOMPARE(afterResize, openedSize);
}

void TestPictureFileDialog::nameTypedWithoutExtensionIsCompleted_data()
{
    // "type" is the 1-based file type and "existing" a file made beforehand, empty for none.
    // "returned" is relative to the test's folder, and "typeFirst" tells whether the type is
    // picked before the name is typed. In these rows extensionDifferent is true just when the
    // returned name does not end in "bmp", in either case of letters; the selected type has no
    // part in it.
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<bool>("extensionDifferent");
    QTest::addColumn<bool>("typeFirst");

    // When saving, a name without an extension gets that of the selected type, whether or not such
    // a file exists.
    QTest::newRow("save, Bitmaps") << true << "page" << 1 << "" << "page.bmp" << false << true;
    QTest::newRow("save, JPEG") << true << "page" << 2 << "" << "page.jpg" << true << true;
    QTest::newRow("save, own extension kept") << true << "page.png" << 1 << "" << "page.png" << true << true;
    QTest::newRow("save, upper-case BMP") << true << "page.BMP" << 2 << "" << "page.BMP" << false << true;
    // The dot belongs to the folder, so "page" still counts as having no extension. The file
    // sub.d/x is there to make the folder exist.
    QTest::newRow("save, dot in folder only") << true << "sub.d/page" << 2 << "sub.d/x" << "sub.d/page.jpg" << true << true;
    QTest::newRow("save, over existing file") << true << "page" << 1 << "page.bmp" << "page.bmp" << false << true;
    // When opening, an extension is added only if that makes the name of an existing file. Under
    // "All" the name is completed to photo.jpg, but in the next row photo.bmp is not picked up and
    // "photo" comes back as typed.
    QTest::newRow("open, All, jpg exists") << false << "photo" << 1 << "photo.jpg" << "photo.jpg" << true << true;
    QTest::newRow("open, All, only bmp exists") << false << "photo" << 1 << "photo.bmp" << "photo" << true << true;
    QTest::newRow("open, Bitmaps, exists") << false << "picture" << 4 << "picture.bmp" << "picture.bmp" << false << true;
    QTest::newRow("open, jpg type, none") << false << "picture" << 2 << "picture.bmp" << "picture" << true << true;
    QTest::newRow("open, jpeg type, exists") << false << "shot" << 3 << "shot.jpeg" << "shot.jpeg" << true << true;
    QTest::newRow("open, Icons, exists") << false << "icon" << 5 << "icon.ico" << "icon.ico" << true << true;
    // The dialog accepts the name of a file that does not exist, so callers must expect one.
    QTest::newRow("open, missing file") << false << "missing.bmp" << 1 << "" << "missing.bmp" << false << true;
    // The type chosen after the name: a typed extension stays, whichever the type.
    QTest::newRow("save, bmp typed, then JPEG") << true << "page.bmp" << 2 << "" << "page.bmp" << false << false;
    QTest::newRow("save, jpg typed, then Bitmaps") << true << "page.jpg" << 1 << "" << "page.jpg" << true << false;
    QTest::newRow("save, png typed, then Bitmaps") << true << "page.png" << 1 << "" << "page.png" << true << false;
    QTest::newRow("save, none typed, then JPEG") << true << "page" << 2 << "" << "page.jpg" << true << false;
    QTest::newRow("open, bmp typed, then jpg type") << false << "photo.bmp" << 2 << "photo.bmp" << "photo.bmp" << false
                                                   << false;
}

void TestPictureFileDialog::nameTypedWithoutExtensionIsCompleted()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(int, type);
    QFETCH(QString, existing);
    QFETCH(QString, returned);
    QFETCH(bool, extensionDifferent);
    QFETCH(bool, typeFirst);
    // Made before the dialog runs, because completion when opening depends on which files exist.
    if (!existing.isEmpty())
        createFile(existing);

    PictureFileDialog pictureDialog = save ? PictureFileDialog::forSaving(nullptr)
                                           : PictureFileDialog::forOpening(nullptr);
    whenDialogOpen([&](QFileDialog *dialog) {
        if (typeFirst) {
            chooseType(dialog, type);
            // Return confirms the dialog, so unlike the handlers that reject it, this one makes
            // run() give a choice.
            confirmName(dialog, typed);
        } else {
            nameField(dialog)->setText(typed);
            chooseType(dialog, type);
            QTest::keyClick(nameField(dialog), Qt::Key_Return);
        }
    });
    const std::optional<PictureFileChoice> choice = pictureDialog.run();
    QVERIFY(choice);
    QCOMPARE(choice->fileName, inFolder(returned));
    QCOMPARE(choice->extensionDifferent, extensionDifferent);
    QCOMPARE(pictureDialog.fileName(), inFolder(returned));
    // The type stays the one picked even where the extension belongs to another, as with
    // "page.png" under Bitmaps.
    QCOMPARE(pictureDialog.filterIndex(), type);
}

void TestPictureFileDialog::confirmedFileAndTypeAreRememberedCancelledOnesAreNot()
{
    // The folder must exist for the dialog to accept a file in it and to open there in the later
    // runs.
    QDir().mkpath(inFolder(QStringLiteral("pages")));
    PictureFileDialog pictureDialog = PictureFileDialog::forSaving(nullptr);
    whenDialogOpen([](QFileDialog *dialog) {
        chooseType(dialog, 2);
        confirmName(dialog, QStringLiteral("pages/first"));
    });
    QVERIFY(pictureDialog.run());
    const QString first = inFolder(QStringLiteral("pages/first.jpg"));
    QCOMPARE(pictureDialog.fileName(), first);
    QCOMPARE(pictureDialog.filterIndex(), 2);

    // A run changed and then cancelled leaves the remembered file and type alone.
    for (int run = 0; run < 2; ++run) {
        // The first pass shows that the confirmed file is offered again. The second shows that the
        // first, which switched to Bitmaps, typed "other" and was cancelled, left no trace.
        QString seenType, seenName, seenFolder;
        whenDialogOpen([&](QFileDialog *dialog) {
            seenType = dialog->selectedNameFilter();
            seenName = nameField(dialog)->text();
            seenFolder = dialog->directory().absolutePath();
            chooseType(dialog, 1);
            nameField(dialog)->setText(QStringLiteral("other"));
            dialog->reject();
        });
        QVERIFY(!pictureDialog.run());
        QCOMPARE(seenType, QStringLiteral("JPEG Image File (*.jpg)"));
        // The field shows the bare file name; its folder is the one the dialog opens on.
        QCOMPARE(seenName, QStringLiteral("first.jpg"));
        QCOMPARE(seenFolder, inFolder(QStringLiteral("pages")));
        QCOMPARE(pictureDialog.fileName(), first);
        QCOMPARE(pictureDialog.filterIndex(), 2);
    }
}

void TestPictureFileDialog::rememberedNameKeepsItsExtensionWhenTheTypeChanges()
{
    PictureFileDialog pictureDialog = PictureFileDialog::forSaving(nullptr);
    // No file is written: the dialog hands back a name and remembers it, which is all the second
    // run needs.
    whenDialogOpen([](QFileDialog *dialog) { confirmName(dialog, QStringLiteral("page.bmp")); });
    QVERIFY(pictureDialog.run());

    QString shownAfterTypeChange;
    whenDialogOpen([&](QFileDialog *dialog) {
        chooseType(dialog, 2);
        // Read before Return, to show that the field itself keeps "page.bmp" while the type
        // changes to JPEG, and not merely the returned name.
        shownAfterTypeChange = nameField(dialog)->text();
        QTest::keyClick(nameField(dialog), Qt::Key_Return);
    });
    const std::optional<PictureFileChoice> choice = pictureDialog.run();
    QVERIFY(choice);
    QCOMPARE(shownAfterTypeChange, QStringLiteral("page.bmp"));
    QCOMPARE(choice->fileName, inFolder(QStringLiteral("page.bmp")));
    QVERIFY(!choice->extensionDifferent);
    QCOMPARE(pictureDialog.filterIndex(), 2);
}

void TestPictureFileDialog::listShowsTheFilesOfTheSelectedType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("listed");
    // Listed in sorted order, since the names found are sorted before the comparison. g.txt is
    // absent because no type covers it, while b.JPEG and i.HEIC show that patterns match without
    // regard to case.
    QTest::newRow("All") << 1 << QStringLiteral("a.jpg b.JPEG c.bmp d.ico e.emf f.wmf h.png i.HEIC").split(QLatin1Char(' '));
    QTest::newRow("JPEG Image File (*.jpeg)") << 3 << QStringList{QStringLiteral("b.JPEG")};
    QTest::newRow("Bitmaps") << 4 << QStringList{QStringLiteral("c.bmp")};
    QTest::newRow("HEIC Image File") << 8 << QStringList{QStringLiteral("i.HEIC")};
}

void TestPictureFileDialog::listShowsTheFilesOfTheSelectedType()
{
    QFETCH(int, type);
    QFETCH(QStringList, listed);
    for (const char *name : {"a.jpg", "b.JPEG", "c.bmp", "d.ico", "e.emf", "f.wmf", "g.txt", "h.png", "i.HEIC"})
        createFile(QLatin1String(name));

    QStringList seen;
    whenDialogOpen([&](QFileDialog *dialog) {
        chooseType(dialog, type);
        auto *model = dialog->findChild<QFileSystemModel *>();
        const QModelIndex folder = model->index(m_folder->path());
        QDeadlineTimer loading(5000);
        // The model reads the folder in the background, so the rows arrive over time. qWait keeps
        // events running meanwhile, and the deadline of five seconds turns missing files into a
        // failed comparison instead of an endless wait.
        while (model->rowCount(folder) < listed.size() && !loading.hasExpired())
            QTest::qWait(10);
        // The loop ends as soon as enough rows are there; this pause lets a file that should not
        // be listed still turn up and be caught.
        QTest::qWait(50);
        for (int row = 0; row < model->rowCount(folder); ++row)
            seen.append(model->index(row, 0, folder).data().toString());
        dialog->reject();
    });
    QVERIFY(!PictureFileDialog::forOpening(nullptr).run());
    seen.sort();
    QCOMPARE(seen, listed);
}

void TestPictureFileDialog::listShowsNamesSizesAndTypesInFull_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// Names of 30 characters, a photo's size in KiB, the picture types and a folder, as the
// fixed-size dialog opens on them.
void TestPictureFileDialog::listShowsNamesSizesAndTypesInFull()
{
    QFETCH(bool, save);
    // Real pictures, so that sizes are realistic: 100 x 100 pixels of 24 bits make a bitmap of
    // about 30000 bytes. The pixels are left unset, as no test looks at them.
    QVERIFY(QImage(100, 100, QImage::Format_RGB888).save(inFolder(QStringLiteral("Vacanze 2024 - Spiaggia 01.bmp")), "BMP"));
    QVERIFY(QImage(100, 100, QImage::Format_RGB888).save(inFolder(QStringLiteral("Vacanze 2024 - Spiaggia 02.jpg")), "JPEG"));
    // A folder whose name looks like a picture, so that its type text is measured along with those
    // of the files.
    QVERIFY(QDir().mkdir(inFolder(QStringLiteral("folder.jpg"))));

    // An empty text means that nothing is cut off, so the starting value makes the test fail if
    // the dialog never opens.
    QString cut = QStringLiteral("not opened");
    whenDialogOpen([&](QFileDialog *dialog) {
        // Saving starts on Bitmaps, which leaves the bitmap and the folder, two entries; opening
        // starts on "All", which adds the JPEG.
        cut = cutFileListTexts(*dialog, save ? 2 : 3);
        dialog->reject();
    });
    (save ? PictureFileDialog::forSaving(nullptr) : PictureFileDialog::forOpening(nullptr)).run();
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

void TestPictureFileDialog::pastedAndTypedPathsOpen_data()
{
    QTest::addColumn<QString>("text");   // FOLDER stands for the folder shown
    QTest::addColumn<bool>("pasted");    // all at once, else key by key
    QTest::newRow("full path, pasted") << "FOLDER/photo.jpg" << true;
    QTest::newRow("file URL, pasted") << "file://FOLDER/photo.jpg" << true;
    // Text copied from a terminal may end in a line break, which must not become part of the file
    // name.
    QTest::newRow("from a terminal, with its line break") << "FOLDER/photo.jpg\n" << true;
    // The blank is part of the file's name, so stripping blanks from the pasted text must not
    // reach it.
    QTest::newRow("name with blanks, pasted") << "FOLDER/ photo.jpg" << true;
    // Key by key the completion opens, which on this platform takes the keys as a popup
    // of its own; typing a path goes through a real X server (tests/x11).
    QTest::newRow("file URL, typed") << "file://FOLDER/photo.jpg" << false;
}

// A path for a file in the folder shown, pasted or typed into the name field of the
// open dialog, then Enter: the dialog returns that file.
void TestPictureFileDialog::pastedAndTypedPathsOpen()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    const QString name = text.contains(QLatin1String("/ ")) ? QStringLiteral(" photo.jpg") : QStringLiteral("photo.jpg");
    createFile(name);
    text.replace(QLatin1String("FOLDER"), m_folder->path());

    bool confirmEnabled = false;
    whenDialogOpen([&](QFileDialog *dialog) {
        QLineEdit *field = nameField(dialog);
        field->setFocus();
        // With the starting name selected, the inserted or typed text replaces it, as a paste by
        // the user would.
        field->selectAll();
        if (pasted)
            field->insert(text);
        else
            QTest::keyClicks(field, text);
        // Read before Return, while the dialog still shows the text as entered.
        confirmEnabled = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->isEnabled();
        QTest::keyClick(field, Qt::Key_Return);
        // If Return did not confirm the text, the dialog is closed here, so that the test fails on
        // the missing choice instead of waiting forever.
        if (dialog->isVisible())
            dialog->reject();
    });
    const std::optional<PictureFileChoice> choice = PictureFileDialog::forOpening(nullptr).run();
    QVERIFY(choice);
    QCOMPARE(choice->fileName, inFolder(name));
    // For a plain path the Open button must be enabled as well; for a file URL it is enough that
    // Return opens the file.
    QVERIFY(confirmEnabled || text.startsWith(QLatin1String("file:")));
}

ALMAVERA_TEST_MAIN(TestPictureFileDialog)
#include "tst_picturefiledialog.moc"

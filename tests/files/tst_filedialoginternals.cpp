// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "WhenModalOpen.h"

#include "files/PictureFileDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

// The controls inside Qt's file dialog that the picture dialogs find by their names
// (the file list, the sidebar and their splitter, the type list, the name field, the
// list view, the buttons), its file model and its grid layout. A Qt that renames or
// drops one fails here, with the piece named.
class TestFileDialogInternals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void everyPieceFound_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void everyPieceFound()
    {
        QFETCH(bool, saving);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Missing library internal")));
        PictureFileDialog pictures = saving ? PictureFileDialog::forSaving(nullptr) : PictureFileDialog::forOpening(nullptr);
        bool readOnlyShown = false;
        whenModalOpen([&](QWidget *dialog) {
            // Placed in the grid's cells, the box is laid out with the dialog.
            const auto *readOnly = dialog->findChild<QCheckBox *>(QStringLiteral("readOnlyBox"));
            readOnlyShown = readOnly && readOnly->isVisible();
            static_cast<QDialog *>(dialog)->reject();
        });
        QVERIFY(!pictures.run());
        QVERIFY(readOnlyShown);
    }

private:
    QTemporaryDir m_dir;
};

ALMAVERA_TEST_MAIN(TestFileDialogInternals)
#include "tst_filedialoginternals.moc"

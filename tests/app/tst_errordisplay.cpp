// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeenMessageBox.h"
#include "TestMain.h"
#include "WhenModalOpen.h"

#include "app/TopLevelErrorDisplay.h"

#include <QAbstractButton>

// Checks the two parts of showing an error: the rule that decides whether a message gets a closing
// period, tried on plain strings, and the box that showError opens, read while it is up.
// closingPeriod runs once for each row of closingPeriod_data. messageBox sends one text through
// both parts, so the text it expects already has the added period.
class TestErrorDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closingPeriod_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Invalid argument to date encode" << "Invalid argument to date encode.";
        QTest::newRow("digit") << "JPEG error #42" << "JPEG error #42.";
        // A question mark does not count as an ending here, so the period follows it; the
        // exclamation mark below stays as it is.
        QTest::newRow("question mark") << "Salvare?" << "Salvare?.";
        QTest::newRow("accented letter") << QString::fromUtf8("è") << QString::fromUtf8("è.");
        QTest::newRow("quote") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
        // The row above has quotes too but ends in a letter and gets its period. Here the quote
        // comes last and nothing is added.
        QTest::newRow("ending quote") << "file 'x'" << "file 'x'";
        QTest::newRow("period") << "Done." << "Done.";
        QTest::newRow("exclamation") << QString::fromUtf8("Questa non è una immagine BMP!")
                                     << QString::fromUtf8("Questa non è una immagine BMP!");
        QTest::newRow("parenthesis") << "(None)" << "(None)";
        QTest::newRow("blank") << "trailing " << "trailing ";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("slash") << "path/" << "path/.";
        QTest::newRow("empty") << "" << "";
    }

    void closingPeriod()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(TopLevelErrorDisplay::withClosingPeriod(message), shown);
    }

    // The box carries the application title, a stop icon and one OK button.
    void messageBox()
    {
        QApplication::setApplicationName(QStringLiteral("almavera"));
        SeenMessageBox seen;
        // Set up before showError, which waits for the box to close. The box is copied into seen
        // before the click that ends it.
        whenModalOpen([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            seen = SeenMessageBox::of(*box);
            box->button(QMessageBox::Ok)->click();
        });
        TopLevelErrorDisplay().showError(QStringLiteral("There is no default printer currently selected"));
        QCOMPARE(seen.title, QStringLiteral("almavera"));
        QCOMPARE(seen.text, QStringLiteral("There is no default printer currently selected."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QMessageBox::Ok);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
    }
};

ALMAVERA_TEST_MAIN(TestErrorDisplay)
#include "tst_errordisplay.moc"

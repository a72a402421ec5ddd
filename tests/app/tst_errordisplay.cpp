#include "TestMain.h"

#include "app/TopLevelErrorDisplay.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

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
        QTest::newRow("question mark") << "Salvare?" << "Salvare?.";
        QTest::newRow("accented letter") << QString::fromUtf8("è") << QString::fromUtf8("è.");
        QTest::newRow("quote") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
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
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton *> buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons();
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            box->button(QMessageBox::Ok)->click();
        });
        TopLevelErrorDisplay().showError(QStringLiteral("There is no default printer currently selected"));
        QCOMPARE(title, QStringLiteral("almavera"));
        QCOMPARE(text, QStringLiteral("There is no default printer currently selected."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
    }
};

ALMAVERA_TEST_MAIN(TestErrorDisplay)
#include "tst_errordisplay.moc"

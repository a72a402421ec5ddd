// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "WhenModalOpen.h"

#include "forms/Unit2.h"

#include <QLabel>
#include <QWindow>
#include <QPushButton>

// Each test makes its own TForm2. Those that run it modally hand whenModalOpen() a callback
// beforehand, which plays the user while the dialog is up.
class TestInfoDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Positions are relative to the element's parent widget. An empty text marks an element whose
    // text is not compared.
    void elements_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("bevel") << "Bevel1" << QPoint(8, 8) << "";
        QTest::newRow("icon") << "Image1" << QPoint(16, 16) << "";
        QTest::newRow("name") << "Label1" << QPoint(56, 16) << "       Almavera 1.20";
        QTest::newRow("mail") << "Label2" << QPoint(70, 48) << "posta@almavera.example";
        QTest::newRow("web") << "Label4" << QPoint(71, 64) << "www.almavera.example";
        QTest::newRow("OK") << "BitBtn1" << QPoint(72, 112) << "OK";
    }

    void elements()
    {
        QFETCH(QString, element);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        TForm2 info;
        QCOMPARE(info.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(info.size(), QSize(217, 153));
        auto *widget = info.findChild<QWidget *>(element);
        QVERIFY(widget);
        QCOMPARE(widget->pos(), position);
        // Image1 is a QLabel as well, so the type alone does not decide: the icon row has an empty
        // text and skips this check.
        if (auto *label = qobject_cast<QLabel *>(widget); label && !text.isEmpty())
            QCOMPARE(label->text(), text);
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(button->text(), text);
            QCOMPARE(button->size(), QSize(75, 25));
            // In a QDialog, Enter presses the default button, which is the behaviour the Enter row
            // of closing() checks.
            QVERIFY(button->isDefault());
            QVERIFY(!button->icon().isNull());
        }
    }

    // The program's icon and the OK tick come from the program's own resources.
    void pictures()
    {
        TForm2 info;
        const QPixmap icon = info.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap();
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(!QIcon(QStringLiteral(":/forms/tick-16.png")).isNull());
    }

    void closing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }

    // OK and Enter close the dialog; there is no cancel, so Esc does not.
    void closing()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        TForm2 info;
        bool stillOpen = false;
        // exec() blocks until the dialog closes, so the key press has to be arranged before it is
        // called.
        whenModalOpen([&](QWidget *dialog) {
            QTest::keyClick(dialog, Qt::Key(key));
            stillOpen = dialog->isVisible();
            // After Esc the dialog is still open, and OK is clicked so that exec() can return.
            // Both rows therefore end in Accepted, and stillOpen is what tells them apart.
            if (stillOpen)
                info.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        });
        QCOMPARE(info.exec(), int(QDialog::Accepted));
        QCOMPARE(stillOpen, !closes);
    }

    // A window manager that shows a close button on every title bar gets one that works,
    // over the page that asked for the dialog.
    void closeRequestCloses()
    {
        QWidget page;
        page.show();
        TForm2 info;
        bool closed = false;
        QWindow *parent = nullptr;
        whenModalOpen([&](QWidget *dialog) {
            // The transient parent is read before close(), while the dialog's window is still up.
            parent = dialog->windowHandle()->transientParent();
            dialog->close();
            closed = !dialog->isVisible();
        });
        info.showFor(page);
        // closed starts as false, so this also fails when the callback never ran.
        QVERIFY(closed);
        QCOMPARE(parent, page.windowHandle());
    }
};

ALMAVERA_TEST_MAIN(TestInfoDialog)
#include "tst_infodialog.moc"

#include "FixedLook.h"
#include "WhenModalOpen.h"

#include "app/AlmaveraApplication.h"
#include "files/PictureFileDialog.h"
#include "forms/BasicColourDialog.h"
#include "forms/YearInputBox.h"
#include "print/PrinterSetupDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

// The texts of a dialog's push buttons, without their accelerator marks.
QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

// Started in an Italian locale (LANG=it_IT.UTF-8), the program shows Qt's own dialogs
// and message-box buttons in Italian; its own texts stay as they are, the English
// buttons of the year box included.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QLocale().language(), QLocale::Italian); }

    void messageBoxButtons()
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Almavera"), QStringLiteral("Salvare?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QString::fromUtf8("Sì"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    }

    void fileDialogButtons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("open") << int(QFileDialog::AcceptOpen) << QStringList{QStringLiteral("Apri"), QStringLiteral("Annulla")};
        QTest::newRow("save") << int(QFileDialog::AcceptSave) << QStringList{QStringLiteral("Salva"), QStringLiteral("Annulla")};
    }

    void fileDialogButtons()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, buttons);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
        const auto *box = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(box);
        QStringList shown = buttonTexts(*box);
        shown.sort();
        buttons.sort();
        QCOMPARE(shown, buttons);
    }

    // What the program adds to Qt's dialogs reads as Qt's own texts round it do.
    void addedTextsFollowTheDialogs()
    {
        BasicColourDialog colours(Qt::black);
        QVERIFY(buttonTexts(colours).contains(QStringLiteral("Definisci colori personalizzati >>")));

        QString readOnlyText;
        whenModalOpen([&](QWidget *dialog) {
            if (const auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("readOnlyBox")))
                readOnlyText = box->text().remove(QLatin1Char('&'));
            dialog->close();
        });
        PictureFileDialog::forOpening(nullptr).run();
        QCOMPARE(readOnlyText, QStringLiteral("Apri in sola lettura"));
    }

    // The printer set-up, which the program builds from Qt's parts, reads as Qt's print
    // dialogs do, its caption included.
    void printerSetupInItalian()
    {
        QPrinter printer(QPrinter::HighResolution);
        PrinterSetupDialog setup(printer, nullptr);
        QCOMPARE(setup.windowTitle(), QStringLiteral("Imposta stampante"));
        QStringList shown;
        for (const QLabel *label : setup.findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && label->buddy() != nullptr)
                shown << label->text().remove(QLatin1Char('&'));
        }
        for (const QGroupBox *group : setup.findChildren<QGroupBox *>())
            shown << group->title();
        for (const QAbstractButton *button : setup.findChildren<QAbstractButton *>())
            shown << button->text().remove(QLatin1Char('&'));
        shown.sort();
        QStringList expected{QStringLiteral("Alimentazione della carta:"), QStringLiteral("Annulla"),
                             QStringLiteral("Carta"), QStringLiteral("Dimensione della pagina:"),
                             QStringLiteral("Nome:"), QStringLiteral("OK"), QStringLiteral("Orientamento"),
                             QStringLiteral("Orizzontale"), QString::fromUtf8("Proprietà"),
                             QStringLiteral("Stampante"), QStringLiteral("Verticale")};
        expected.sort();
        QCOMPARE(shown, expected);
        QStringList captions;
        for (const QLabel *label : setup.findChildren<QLabel *>())
            captions << label->text();
        QVERIFY(captions.contains(QStringLiteral("Tipo:")));
        QVERIFY(captions.contains(QStringLiteral("Posizione:")));
    }

    void yearBoxStaysEnglish()
    {
        YearInputBox box(nullptr);
        QStringList shown = buttonTexts(box);
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
    }
};

// The program's own application object, which loads the translations, in place of
// the plain one of the other tests.
int main(int argc, char **argv)
{
    AlmaveraApplication application(argc, argv);
    applyFixedLook();
    TestTranslations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"

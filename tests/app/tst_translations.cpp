// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedLook.h"
#include "ShownFileList.h"
#include "WhenModalOpen.h"

#include "app/AlmaveraApplication.h"
#include "files/PictureFileDialog.h"
#include "forms/BasicColourDialog.h"
#include "forms/FontEffectsDialog.h"
#include "forms/YearInputBox.h"
#include "print/PrinterSetupDialog.h"
#include "print/QtPrinterDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QImage>
#include <QTest>
#include <QTranslator>
#include <functional>

namespace {

// The texts of a dialog's push buttons, without their accelerator marks.
QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

// Every text that a user sees in the dialog: its caption, the captions of its labels,
// buttons, group boxes and tabs, the items of its lists to pick from and the headers
// of its columns; accelerator marks and trailing colons aside. What the user typed or
// the file system holds (names in fields and lists) is not the dialog's text.
QStringList shownTexts(const QWidget &dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&dialog))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            texts << group->title();
        else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            texts << edit->placeholderText();
        else if (const auto *list = qobject_cast<const QComboBox *>(widget); list && !list->isEditable()) {
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        } else if (const auto *header = qobject_cast<const QHeaderView *>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i) {
                if (!header->isSectionHidden(i))
                    texts << header->model()->headerData(i, header->orientation()).toString();
            }
        }
    }
    for (QString &text : texts)
        text = text.remove(QLatin1Char('&')).trimmed();
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

// Hands every text back as its source says it, in English: installed last, it is asked
// before the Italian translations.
class SourceTexts : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QString::fromUtf8(sourceText);
    }
};

// The texts of a dialog as the user meets it: made, shown when it runs modally, and
// closed again.
using DialogTexts = std::function<QStringList()>;

QStringList textsOfModal(const std::function<void()> &run, const std::function<void(QWidget *)> &prepare = {})
{
    QStringList texts;
    whenModalOpen([&](QWidget *dialog) {
        if (prepare)
            prepare(dialog);
        texts = shownTexts(*dialog);
        dialog->close();
    });
    run();
    return texts;
}

QPushButton *buttonShowing(const QWidget &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// What the printers name themselves, in the language of their drivers: their names,
// makes and models, and paper sizes.
QStringList printerNames()
{
    QStringList names;
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters()) {
        names << printer.printerName() << printer.makeAndModel() << printer.description();
        for (const QPageSize &size : printer.supportedPageSizes())
            names << size.name();
    }
    return names;
}

// Texts that read the same in Italian: the button "OK", the colour editor's abbreviations,
// the names of writing systems, paper sizes and printers. And the program's own texts
// that stay as they are in every language: the file types and the preview pane's caption.
bool sameInItalian(const QString &text)
{
    static const QStringList same{
        QStringLiteral("OK"), QStringLiteral("HTML:"), QStringLiteral("Sat:"), QStringLiteral("Val:"), QStringLiteral("PDF"),
        QStringLiteral("Thaana"), QStringLiteral("Devanagari"), QStringLiteral("Gurmukhi"), QStringLiteral("Gujarati"),
        QStringLiteral("Oriya"), QStringLiteral("Tamil"), QStringLiteral("Telugu"), QStringLiteral("Kannada"),
        QStringLiteral("Malayalam"), QStringLiteral("Lao"), QStringLiteral("Khmer"), QStringLiteral("N'Ko"),
        QStringLiteral("Picture:"), QStringLiteral("Pica (P̸)"), QStringLiteral("Didot (DD)"), QStringLiteral("Cicero (CC)"),
    };
    static const QRegularExpression fileType(QStringLiteral("^[A-Za-z ]+ \\(\\*\\.[a-z]+(;\\*\\.[a-z]+)*\\)$"));
    // Numbers, sizes and measures ("1", "A4", "210 x 297 mm").
    static const QRegularExpression measure(QStringLiteral("^[A-Z]?[0-9][0-9 .,x×]*(mm|cm|in|pt)?$"));
    static const QRegularExpression pagesPerSheet(QStringLiteral("^[0-9]+ \\([0-9]+x[0-9]+\\)$"));
    return same.contains(text) || measure.match(text).hasMatch() || fileType.match(text).hasMatch()
        || pagesPerSheet.match(text).hasMatch() || QDir(text).isAbsolute() || printerNames().contains(text);
}

} // namespace

Q_DECLARE_METATYPE(DialogTexts)
Q_DECLARE_METATYPE(TFont)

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

    void everyShownTextIsItalian_data()
    {
        QTest::addColumn<DialogTexts>("texts");
        QTest::addColumn<bool>("printing");

        QTest::newRow("font") << DialogTexts([] { return shownTexts(FontEffectsDialog(TFont::windowFont())); }) << false;
        QTest::newRow("colour, basic form") << DialogTexts([] { return shownTexts(BasicColourDialog(Qt::black)); }) << false;
        QTest::newRow("colour, with its editor") << DialogTexts([] {
            BasicColourDialog dialog(Qt::black);
            buttonShowing(dialog, QCoreApplication::translate("BasicColourDialog", "&Define Custom Colors >>"))->click();
            return shownTexts(dialog);
        }) << false;
        QTest::newRow("open") << DialogTexts([] {
            return textsOfModal([] { PictureFileDialog::forOpening(nullptr).run(); });
        }) << false;
        QTest::newRow("save") << DialogTexts([] {
            return textsOfModal([] { PictureFileDialog::forSaving(nullptr).run(); });
        }) << false;
        QTest::newRow("print") << DialogTexts([] {
            QPrinter printer;
            const QWidget mainWindow;
            return textsOfModal([&] { QtPrinterDialogs(nullptr, &mainWindow).runPrintDialog(printer); });
        }) << true;
        QTest::newRow("print, with its options") << DialogTexts([] {
            QPrinter printer;
            const QWidget mainWindow;
            return textsOfModal([&] { QtPrinterDialogs(nullptr, &mainWindow).runPrintDialog(printer); },
                                [](QWidget *dialog) { buttonShowing(*dialog, QCoreApplication::translate("QPrintDialog", "&Options >>"))->click(); });
        }) << true;
        QTest::newRow("printer set-up") << DialogTexts([] {
            QPrinter printer;
            const QWidget mainWindow;
            return textsOfModal([&] { QtPrinterDialogs(nullptr, &mainWindow).runPrinterSetupDialog(printer); });
        }) << true;
        QTest::newRow("page set-up") << DialogTexts([] {
            QPrinter printer;
            return shownTexts(QPageSetupDialog(&printer));
        }) << true;
    }

    // Each text the dialog shows in Italian is one that changes when the texts are
    // given in English, or one that reads the same in both.
    void everyShownTextIsItalian()
    {
        QFETCH(DialogTexts, texts);
        QFETCH(bool, printing);
        if (printing && qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QSKIP("No private CUPS server here: CUPS_SERVER is not set");

        const QStringList italian = texts();
        QVERIFY(!italian.isEmpty());
        QStringList english;
        {
            SourceTexts sourceTexts;
            QCoreApplication::installTranslator(&sourceTexts);
            english = texts();
            QCoreApplication::removeTranslator(&sourceTexts);
        }
        QStringList untranslated;
        for (const QString &text : italian) {
            if (english.contains(text) && !sameInItalian(text))
                untranslated << text;
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("in English: \"%1\"").arg(untranslated.join(QStringLiteral("\", \"")))));
    }

    void fontDialogOpensOnTheFontGiven_data()
    {
        QTest::addColumn<TFont>("font");
        QTest::addColumn<QString>("styleShown");
        const auto font = [](int height, int style) {
            return TFont{QStringLiteral("Liberation Sans"), height, TFont::DefaultCharset, clWindowText, style};
        };
        QTest::newRow("regular") << font(-11, 0) << "Regular";
        QTest::newRow("bold, 20 points") << font(-27, TFont::Bold) << "Bold";
        QTest::newRow("italic, underlined") << font(-13, TFont::Italic | TFont::Underline) << "Italic";
        QTest::newRow("bold italic") << font(-16, TFont::Bold | TFont::Italic) << "Bold Italic";
    }

    // The style list names the face's styles as the face does, in English; the dialog
    // preselects the font's own, and confirmed unchanged it hands back the same font.
    void fontDialogOpensOnTheFontGiven()
    {
        QFETCH(TFont, font);
        QFETCH(QString, styleShown);
        FontEffectsDialog dialog(font);
        const auto *styles = dialog.findChild<QFontDialog *>()->findChildren<QListView *>().value(1);
        QVERIFY(styles);
        QCOMPARE(styles->currentIndex().data().toString(), styleShown);
        QCOMPARE(dialog.chosenFont(), font);
    }

    // The fixed-size picture dialogs show names of 30 characters, sizes and types in full
    // in Italian too.
    void fileListShowsItsTextsInFull()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QImage(100, 100, QImage::Format_RGB888).save(folder.filePath(QStringLiteral("Vacanze 2024 - Spiaggia 01.bmp")), "BMP"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.jpg")));
        const QString working = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QString cut = QStringLiteral("not opened");
        QString folderType;
        whenModalOpen([&](QWidget *dialog) {
            cut = cutFileListTexts(*static_cast<QFileDialog *>(dialog), 2);
            const auto *model = dialog->findChild<QFileSystemModel *>();
            folderType = model->index(folder.filePath(QStringLiteral("folder.jpg"))).siblingAtColumn(2).data().toString();
            dialog->close();
        });
        PictureFileDialog::forOpening(nullptr).run();
        QDir::setCurrent(working);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QCOMPARE(folderType, QStringLiteral("Cartella"));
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

/*
 * Checks the modal questions of QtPageDialogs by acting as the user inside the open dialog. A test
 * hands whenModalOpen a handler before it makes the call, since the call blocks until the dialog
 * closes; the handler copies what the dialog shows into local variables, types or clicks, and
 * closes it. The comparisons follow the call, on those copies. Tests of the font and colour
 * dialogs create their own QtPageDialogs, as that object remembers the last choice, while the
 * others share one.
 */
#include "TestMain.h"
#include "SeenMessageBox.h"
#include "WhenModalOpen.h"

#include "forms/FontEffectsDialog.h"
#include "forms/QtPageDialogs.h"
#include "forms/YearInputBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Compares the raw button text, so a mnemonic ampersand must be part of the argument, as in
// "&Define Custom Colors >>". Gives null when no button matches; the callers that use the result
// directly count on the button being there.
QPushButton *buttonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Qt's check box labels carry a mnemonic ampersand, so a label such as "Stri&keout" is reduced to
// "Strikeout" and compared without regard to case. text() returns a copy, so the label itself
// stays unchanged. Null when the dialog has no such box.
QCheckBox *effectBox(QWidget *dialog, const QString &name)
{
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        if (box->text().remove(QLatin1Char('&')).compare(name, Qt::CaseInsensitive) == 0)
            return box;
    }
    return nullptr;
}

// Only direct children count: the embedded QFontDialog has a combo box of its own for the writing
// system, which a recursive search could return instead.
QComboBox *colourList(QWidget *dialog)
{
    return dialog->findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
}

// Clicks OK in the outer dialog's own button box. The direct-child search passes over any button
// box inside an embedded dialog; it serves the font dialog and QColorDialog alike, both of which
// must have the box as a direct child.
void pressOk(QWidget *dialog)
{
    dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)->button(QDialogButtonBox::Ok)->click();
}

// The ways a user can end a dialog. The save prompt test reuses them with OkButton standing for
// Yes and CancelButton for No.
enum class Closing { EnterKey, OkButton, EscapeKey, CancelButton, CloseWindow };

} // namespace

// A type must be known to the meta-type system before it can be a column of a test table. The
// macro specialises a template of the global namespace, so it stands outside the anonymous one.
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestQtPageDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase once before the other slots, runs the slots in this order and
    // pairs a test with the slot of the same name ending in _data, whose rows it runs one by one.
    void initTestCase();
    void yearBoxReturnsTheTextOnlyOnOk_data();
    void yearBoxReturnsTheTextOnlyOnOk();
    void fontDialogStartsWithTheDefaultFont();
    void fontDialogReturnsEffectsAndReopensWithThem_data();
    void fontDialogReturnsEffectsAndReopensWithThem();
    void fontDialogIsConfirmedByOkAndEnter_data();
    void fontDialogIsConfirmedByOkAndEnter();
    void fontDialogCancelKeepsTheLastFont_data();
    void fontDialogCancelKeepsTheLastFont();
    void colourDialogRemembersPerWindow();
    void colourDialogOpensInItsBasicForm();
    void pictureQuestionsUseTheirOwnDialogs();
    void savePromptIsTrueOnlyForYes_data();
    void savePromptIsTrueOnlyForYes();
    void loadFailureMessage();

private:
    QtPageDialogs m_dialogs{nullptr};
};

void TestQtPageDialogs::initTestCase()
{
    // Test mode moves the standard locations to separate test directories, so that nothing kept
    // there touches the user's own settings and data. It has to be on before the first dialog
    // opens.
    QStandardPaths::setTestModeEnabled(true);
}

void TestQtPageDialogs::yearBoxReturnsTheTextOnlyOnOk_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<std::optional<QString>>("answer");

    const QString tooLong(300, QLatin1Char('9'));
    QTest::newRow("Enter") << " 2009" << Closing::EnterKey << std::optional<QString>(QStringLiteral(" 2009"));
    QTest::newRow("OK, text kept as typed") << "$7D9 " << Closing::OkButton << std::optional<QString>(QStringLiteral("$7D9 "));
    QTest::newRow("OK, nothing typed") << "" << Closing::OkButton << std::optional<QString>(QString());
    QTest::newRow("at most 255 characters") << tooLong << Closing::EnterKey << std::optional<QString>(tooLong.left(255));
    QTest::newRow("Esc") << "2009" << Closing::EscapeKey << std::optional<QString>();
    QTest::newRow("Cancel") << "2009" << Closing::CancelButton << std::optional<QString>();
    QTest::newRow("closed") << "2009" << Closing::CloseWindow << std::optional<QString>();
}

void TestQtPageDialogs::yearBoxReturnsTheTextOnlyOnOk()
{
    QFETCH(QString, typed);
    QFETCH(Closing, closing);
    QFETCH(std::optional<QString>, answer);

    QString title, prompt, startText;
    QStringList buttons;
    bool okIsDefault = false;
    QPoint centre;
    whenModalOpen([&](QWidget *box) {
        title = box->windowTitle();
        prompt = box->findChild<QLabel *>()->text();
        for (QPushButton *button : box->findChildren<QPushButton *>())
            buttons.append(button->text());
        okIsDefault = buttonWithText(box, QStringLiteral("OK"))->isDefault();
        centre = box->geometry().center();
        auto *edit = box->findChild<QLineEdit *>();
        startText = edit->text();
        QTest::keyClicks(edit, typed);
        switch (closing) {
        case Closing::EnterKey: QTest::keyClick(edit, Qt::Key_Return); break;
        case Closing::OkButton: QTest::mouseClick(buttonWithText(box, QStringLiteral("OK")), Qt::LeftButton); break;
        case Closing::EscapeKey: QTest::keyClick(edit, Qt::Key_Escape); break;
        case Closing::CancelButton: QTest::mouseClick(buttonWithText(box, QStringLiteral("Cancel")), Qt::LeftButton); break;
        case Closing::CloseWindow: box->close(); break;
        }
        // A box the chosen action failed to close is ended here, since askYear would otherwise
        // never return and the test would hang. -1 is neither QDialog::Accepted nor
        // QDialog::Rejected.
        if (box->isVisible())
            static_cast<QDialog *>(box)->done(-1);
    });
    const std::optional<QString> result = m_dialogs.askYear();

    QCOMPARE(result, answer);
    QCOMPARE(title, QStringLiteral("Scegli l'anno"));
    QCOMPARE(prompt, QStringLiteral("Anno?"));
    QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QVERIFY(okIsDefault);
    // The rows share m_dialogs, so this also shows that text typed in an earlier row does not come
    // back.
    QCOMPARE(startText, QString());
    // Centred as placed before the window frame is known.
    QVERIFY((centre - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength() <= 8);
}

void TestQtPageDialogs::fontDialogStartsWithTheDefaultFont()
{
    QtPageDialogs dialogs(nullptr);
    QString family, colour;
    // Both start as the opposite of what is expected, so a handler that did not run cannot pass
    // for a correct result.
    bool underline = true, strikeOut = true;
    whenModalOpen([&](QWidget *dialog) {
        const QFont font = dialog->findChild<QFontDialog *>()->currentFont();
        family = font.family();
        underline = font.underline();
        strikeOut = font.strikeOut();
        colour = colourList(dialog)->currentText();
        pressOk(dialog);
    });
    const std::optional<TFont> font = dialogs.askFont();

    QCOMPARE(family, TFont::installedFace(QStringLiteral("MS Sans Serif")));
    QVERIFY(!underline);
    QVERIFY(!strikeOut);
    // The list shows clWindowText as "Custom", yet confirming returns clWindowText itself, so an
    // untouched colour is kept and not replaced by a fixed one.
    QCOMPARE(colour, QStringLiteral("Custom"));
    QVERIFY(font);
    QCOMPARE(font->name, QStringLiteral("Liberation Sans"));
    QCOMPARE(font->height, -11);
    QCOMPARE(font->charset, TFont::DefaultCharset);
    QCOMPARE(font->colour, clWindowText);
    QCOMPARE(font->style, 0);
}

void TestQtPageDialogs::fontDialogReturnsEffectsAndReopensWithThem_data()
{
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<QString>("colourName");
    QTest::addColumn<int>("style");
    QTest::addColumn<TColor>("colour");

    // A TColor number holds blue in the high byte and red in the low one: 0x0000FF is pure red,
    // and 0x800000 has blue at 0x80 and nothing else, which is navy.
    QTest::newRow("underline, red") << true << false << "Red" << int(TFont::Underline) << TColor(std::int32_t(0x0000FF));
    QTest::newRow("strike-out, navy") << false << true << "Navy" << int(TFont::StrikeOut) << TColor(std::int32_t(0x800000));
    QTest::newRow("both, black") << true << true << "Black" << int(TFont::Underline | TFont::StrikeOut) << clBlack;
    QTest::newRow("colour left as it started") << false << false << "Custom" << 0 << clWindowText;
}

void TestQtPageDialogs::fontDialogReturnsEffectsAndReopensWithThem()
{
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    QFETCH(QString, colourName);
    QFETCH(int, style);
    QFETCH(TColor, colour);

    QtPageDialogs dialogs(nullptr);
    whenModalOpen([&](QWidget *dialog) {
        if (underline)
            effectBox(dialog, QStringLiteral("Underline"))->click();
        if (strikeOut)
            effectBox(dialog, QStringLiteral("Strikeout"))->click();
        colourList(dialog)->setCurrentIndex(colourList(dialog)->findText(colourName));
        pressOk(dialog);
    });
    const std::optional<TFont> chosen = dialogs.askFont();
    QVERIFY(chosen);
    QCOMPARE(chosen->style, style);
    QCOMPARE(chosen->colour, colour);

    bool underlineShown = false, strikeOutShown = false;
    QString colourShown;
    // The second dialog of the same object has to show what the first returned. Confirming it
    // untouched must give an equal font, which proves that no compared field is lost on the way
    // into the dialog and back.
    whenModalOpen([&](QWidget *dialog) {
        underlineShown = effectBox(dialog, QStringLiteral("Underline"))->isChecked();
        strikeOutShown = effectBox(dialog, QStringLiteral("Strikeout"))->isChecked();
        colourShown = colourList(dialog)->currentText();
        pressOk(dialog);
    });
    const std::optional<TFont> again = dialogs.askFont();
    QCOMPARE(underlineShown, underline);
    QCOMPARE(strikeOutShown, strikeOut);
    QCOMPARE(colourShown, colourName);
    QVERIFY(again);
    QCOMPARE(*again, *chosen);
}

void TestQtPageDialogs::fontDialogIsConfirmedByOkAndEnter_data()
{
    QTest::addColumn<QString>("enterIn");
    QTest::newRow("OK button") << "";
    QTest::newRow("Enter in the font name field") << "QLineEdit";
    QTest::newRow("Enter in the font list") << "QListView";
    QTest::newRow("Enter in the colour list") << "QComboBox";
}

void TestQtPageDialogs::fontDialogIsConfirmedByOkAndEnter()
{
    QFETCH(QString, enterIn);
    QtPageDialogs dialogs(nullptr);
    bool stillOpen = false;
    whenModalOpen([&](QWidget *dialog) {
        // Underline marks the result: the default font has style 0, so a returned Underline shows
        // that the state of the dialog was read on confirming.
        effectBox(dialog, QStringLiteral("Underline"))->click();
        auto *fontDialog = dialog->findChild<QFontDialog *>();
        // QLineEdit and QListView are looked up inside the embedded QFontDialog, the colour list
        // in the outer dialog. In each case Return has to close the outer dialog, since that is
        // what askFont waits for.
        if (enterIn == QLatin1String("QLineEdit"))
            QTest::keyClick(fontDialog->findChild<QLineEdit *>(), Qt::Key_Return);
        else if (enterIn == QLatin1String("QListView"))
            QTest::keyClick(fontDialog->findChild<QListView *>(), Qt::Key_Return);
        else if (enterIn == QLatin1String("QComboBox"))
            QTest::keyClick(dialog->findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly), Qt::Key_Return);
        else
            pressOk(dialog);
        stillOpen = dialog->isVisible();
        if (stillOpen)
            static_cast<QDialog *>(dialog)->reject();
    });
    const std::optional<TFont> font = dialogs.askFont();
    QVERIFY(!stillOpen);
    QVERIFY(font);
    QCOMPARE(font->style, int(TFont::Underline));
}

void TestQtPageDialogs::fontDialogCancelKeepsTheLastFont_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("Esc in the font list") << Closing::EscapeKey;
    QTest::newRow("Cancel") << Closing::CancelButton;
    QTest::newRow("closed") << Closing::CloseWindow;
}

// Three dialogs in a row: the first is confirmed with Underline, the second gets Strikeout and is
// dismissed, the third must show the state of the first. The same object serves all three, as the
// remembered font lives in it.
void TestQtPageDialogs::fontDialogCancelKeepsTheLastFont()
{
    QFETCH(Closing, closing);
    QtPageDialogs dialogs(nullptr);
    whenModalOpen([](QWidget *dialog) {
        effectBox(dialog, QStringLiteral("Underline"))->click();
        pressOk(dialog);
    });
    QVERIFY(dialogs.askFont());

    bool stillOpen = false;
    whenModalOpen([&](QWidget *dialog) {
        effectBox(dialog, QStringLiteral("Strikeout"))->click();
        switch (closing) {
        case Closing::EscapeKey:
            QTest::keyClick(dialog->findChild<QFontDialog *>()->findChild<QListView *>(), Qt::Key_Escape);
            break;
        case Closing::CancelButton:
            dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)
                ->button(QDialogButtonBox::Cancel)->click();
            break;
        default: dialog->close(); break;
        }
        stillOpen = dialog->isVisible();
        if (stillOpen)
            static_cast<QDialog *>(dialog)->reject();
    });
    QVERIFY(!dialogs.askFont());
    QVERIFY(!stillOpen);

    bool strikeOutShown = true;
    whenModalOpen([&](QWidget *dialog) {
        strikeOutShown = effectBox(dialog, QStringLiteral("Strikeout"))->isChecked();
        pressOk(dialog);
    });
    const std::optional<TFont> last = dialogs.askFont();
    QVERIFY(!strikeOutShown);
    QVERIFY(last);
    QCOMPARE(last->style, int(TFont::Underline));
}

void TestQtPageDialogs::colourDialogRemembersPerWindow()
{
    QtPageDialogs portrait(nullptr);
    QtPageDialogs landscape(nullptr);
    QList<QColor> opened;
    bool native = true;
    // A valid colour is chosen and accepted, an invalid one means cancel. Before cancelling, the
    // dialog is set to yellow, so a choice wrongly remembered on cancel would show up as yellow at
    // the next opening.
    const auto chooseThenCancel = [&](const QColor &choice) {
        // choice is captured by value: the handler runs in the later askColour call, when the
        // reference parameter and the temporary behind it are gone.
        whenModalOpen([&, choice](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            opened.append(dialog->currentColor());
            native = native && !dialog->testOption(QColorDialog::DontUseNativeDialog);
            if (choice.isValid()) {
                dialog->setCurrentColor(choice);
                dialog->accept();
            } else {
                dialog->setCurrentColor(Qt::yellow);
                dialog->reject();
            }
        });
    };

    chooseThenCancel(QColor(10, 20, 30));
    // Red 10 is 0x0A in the low byte, green 20 is 0x14 and blue 30 is 0x1E in the high byte,
    // giving 0x1E140A.
    QCOMPARE(portrait.askColour(), std::optional<TColor>(TColor(std::int32_t(0x1E140A))));
    chooseThenCancel(QColor());
    QCOMPARE(portrait.askColour(), std::optional<TColor>());
    chooseThenCancel(QColor());
    QCOMPARE(portrait.askColour(), std::optional<TColor>());
    chooseThenCancel(QColor());
    QCOMPARE(landscape.askColour(), std::optional<TColor>());

    // One entry for each opening: black at first, the accepted colour twice in spite of the
    // cancels, and black again for the other object, whose memory is its own.
    QCOMPARE(opened, (QList<QColor>{Qt::black, QColor(10, 20, 30), QColor(10, 20, 30), Qt::black}));
    QVERIFY(!native);
}

void TestQtPageDialogs::colourDialogOpensInItsBasicForm()
{
    QtPageDialogs dialogs(nullptr);
    QStringList wellCaptions;
    bool wellsShown = false, defineEnabledAfter = true;
    qsizetype editorShownAtFirst = -1, editorShownAfter = -1;
    int basicWidth = 0, fullWidth = 0;
    QColor clicked;
    whenModalOpen([&](QWidget *dialog) {
        QList<QWidget *> wells;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            // A visible label with a buddy marks a colour well. The labels of the editor's fields
            // have buddies too, but they are hidden in the basic form, so exactly two wells are
            // left.
            if (label->buddy() && label->isVisible()) {
                wellCaptions.append(label->text());
                wells.append(label->buddy());
            }
        }
        wellsShown = wells.size() == 2 && wells[0]->isVisible() && wells[1]->isVisible();
        // The editor's value fields (hue ... blue).
        const auto editorShown = [dialog] {
            const QList<QSpinBox *> fields = dialog->findChildren<QSpinBox *>();
            return std::count_if(fields.begin(), fields.end(), [](QSpinBox *field) { return field->isVisible(); });
        };
        editorShownAtFirst = editorShown();
        basicWidth = dialog->sizeHint().width();

        // A basic colour is chosen in the basic form: the second of the first row.
        const QPoint cell(wells[0]->width() / 8 + wells[0]->width() / 16, wells[0]->height() / 12);
        // The grab has the screen's pixels: on a scaled screen, more than the well's size.
        const QImage well = wells[0]->grab().toImage();
        // cell is the middle of the second of eight columns and of the first of six rows: in a
        // well of 224 x 144 that is x 28 + 14 = 42 and y 12. Multiplied by the pixel ratio, 2 for
        // example, it becomes pixel (84, 24) of the grab. The colour is read before the click, so
        // no mark left by the click can change it.
        clicked = well.pixelColor(cell * well.devicePixelRatio());
        QTest::mouseClick(wells[0], Qt::LeftButton, {}, cell);

        if (QPushButton *define = buttonWithText(dialog, QStringLiteral("&Define Custom Colors >>"))) {
            QTest::mouseClick(define, Qt::LeftButton);
            editorShownAfter = editorShown();
            defineEnabledAfter = define->isEnabled();
        }
        fullWidth = dialog->sizeHint().width();
        pressOk(dialog);
    });
    const std::optional<TColor> chosen = dialogs.askColour();

    QCOMPARE(wellCaptions, (QStringList{QStringLiteral("&Basic colors"), QStringLiteral("&Custom colors")}));
    QVERIFY(wellsShown);
    QCOMPARE(editorShownAtFirst, 0);
    QCOMPARE(editorShownAfter, 6);
    QVERIFY(!defineEnabledAfter);
    QVERIFY2(fullWidth > basicWidth + 150, qPrintable(QStringLiteral("%1 / %2").arg(basicWidth).arg(fullWidth)));
    QVERIFY(chosen);
    QCOMPARE(chosen->resolve(), clicked);
}

void TestQtPageDialogs::pictureQuestionsUseTheirOwnDialogs()
{
    QFileDialog::AcceptMode openMode = QFileDialog::AcceptSave, saveMode = QFileDialog::AcceptOpen;
    qsizetype openTypes = 0, saveTypes = 0;
    whenModalOpen([&](QWidget *dialog) {
        openMode = qobject_cast<QFileDialog *>(dialog)->acceptMode();
        openTypes = qobject_cast<QFileDialog *>(dialog)->nameFilters().size();
        static_cast<QDialog *>(dialog)->reject();
    });
    QVERIFY(!m_dialogs.askPictureToInsert());
    whenModalOpen([&](QWidget *dialog) {
        saveMode = qobject_cast<QFileDialog *>(dialog)->acceptMode();
        saveTypes = qobject_cast<QFileDialog *>(dialog)->nameFilters().size();
        static_cast<QDialog *>(dialog)->reject();
    });
    QVERIFY(!m_dialogs.askPageFileName());
    QCOMPARE(openMode, QFileDialog::AcceptOpen);
    QCOMPARE(openTypes, 15);
    QCOMPARE(saveMode, QFileDialog::AcceptSave);
    QCOMPARE(saveTypes, 2);
}

void TestQtPageDialogs::savePromptIsTrueOnlyForYes_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("answered");   // false: the box stays open, and No answers it
    QTest::newRow("Yes") << Closing::OkButton << true << true;
    QTest::newRow("Enter: Yes is the default") << Closing::EnterKey << true << true;
    QTest::newRow("No") << Closing::CancelButton << false << true;
    // Qt takes the only button with the No role as the escape button unless told otherwise, so a
    // plain Yes/No box would answer No here; these two rows require that Esc and the close request
    // leave the box open.
    QTest::newRow("Esc answers nothing") << Closing::EscapeKey << false << false;
    QTest::newRow("the close request answers nothing") << Closing::CloseWindow << false << false;
}

void TestQtPageDialogs::savePromptIsTrueOnlyForYes()
{
    QFETCH(Closing, closing);
    QFETCH(bool, answer);
    QFETCH(bool, answered);

    SeenMessageBox seen;
    seen.icon = QMessageBox::Warning;
    bool stayedOpen = false;
    whenModalOpen([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        seen = SeenMessageBox::of(*box);
        switch (closing) {
        case Closing::OkButton: box->button(QMessageBox::Yes)->click(); break;
        case Closing::CancelButton: box->button(QMessageBox::No)->click(); break;
        case Closing::EnterKey: QTest::keyClick(box, Qt::Key_Return); break;
        case Closing::EscapeKey: QTest::keyClick(box, Qt::Key_Escape); break;
        case Closing::CloseWindow: box->close(); break;
        }
        stayedOpen = box->isVisible();
        if (box->isVisible())
            box->button(QMessageBox::No)->click();
    });
    QCOMPARE(m_dialogs.askSaveChanges(), answer);
    QCOMPARE(stayedOpen, !answered);
    QCOMPARE(seen.title, QStringLiteral("Almavera"));
    QCOMPARE(seen.text, QStringLiteral("Il mesario è stato modificato! Salvare?"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void TestQtPageDialogs::loadFailureMessage()
{
    SeenMessageBox seen;
    seen.icon = QMessageBox::Warning;
    whenModalOpen([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        seen = SeenMessageBox::of(*box);
        QTest::keyClick(box, Qt::Key_Return);
        if (box->isVisible())
            box->done(-1);
    });
    m_dialogs.showLoadFailure();
    QCOMPARE(seen.title, QStringLiteral("Almavera"));
    QCOMPARE(seen.text, QStringLiteral("Questa non è una immagine BMP!"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::Ok);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

ALMAVERA_TEST_MAIN(TestQtPageDialogs)
#include "tst_qtpagedialogs.moc"

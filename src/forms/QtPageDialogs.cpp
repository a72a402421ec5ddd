/*
 * Puts up a page window's questions and messages as dialogs owned by that window. The answers come
 * back as optionals, and a cancelled year, font or colour dialog gives an empty one. The font and
 * colour dialogs are built anew for each question from m_lastFont and m_lastColour, while the two
 * picture dialogs are members that live as long as this object.
 */
#include "QtPageDialogs.h"

#include "BasicColourDialog.h"
#include "ButtonAnsweredBox.h"
#include "FontEffectsDialog.h"
#include "YearInputBox.h"
#include "desktop/FixedDialogFrame.h"

#include <QMessageBox>

namespace {

const QString messageCaption = QStringLiteral("Almavera");

} // namespace

QtPageDialogs::QtPageDialogs(QWidget *window)
    : m_window(window),
      m_lastFont(TFont::windowFont()),
      m_openPictureDialog(PictureFileDialog::forOpening(window)),
      m_savePictureDialog(PictureFileDialog::forSaving(window))
{
}

std::optional<QString> QtPageDialogs::askYear()
{
    return YearInputBox::ask(m_window);
}

std::optional<TFont> QtPageDialogs::askFont()
{
    FontEffectsDialog dialog(m_lastFont, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Stored only after acceptance: a cancelled dialog leaves the earlier font as the next one's
    // starting point. askColour keeps m_lastColour in the same way.
    m_lastFont = dialog.chosenFont();
    return m_lastFont;
}

std::optional<TColor> QtPageDialogs::askColour()
{
    BasicColourDialog dialog(m_lastColour.resolve(), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    m_lastColour = TColor::fromRgb(dialog.selectedColor());
    return m_lastColour;
}

std::optional<PictureFileChoice> QtPageDialogs::askPictureToInsert()
{
    return m_openPictureDialog.run();
}

std::optional<PictureFileChoice> QtPageDialogs::askPageFileName()
{
    return m_savePictureDialog.run();
}

void QtPageDialogs::showLoadFailure()
{
    QMessageBox box(QMessageBox::NoIcon, messageCaption, QStringLiteral("Questa non è una immagine BMP!"),
                    QMessageBox::Ok, m_window);
    box.setWindowModality(Qt::ApplicationModal);
    FixedDialogFrame::apply(box, FixedDialogFrame::CloseButton::Offered);
    box.exec();
}

bool QtPageDialogs::askSaveChanges()
{
    // Only Yes or No answer it: a page is never thrown away by Esc or the title bar.
    ButtonAnsweredBox box(messageCaption, QStringLiteral("Il mesario è stato modificato! Salvare?"),
                          QMessageBox::Yes | QMessageBox::No, m_window);
    // Enter alone thus answers Yes, the choice that keeps the changes.
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    FixedDialogFrame::apply(box, FixedDialogFrame::CloseButton::None);
    return box.exec() == QMessageBox::Yes;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFileDialog.h"

#include "pictures/ExtensionRule.h"
#include "FileListColumns.h"
#include "PictureFormatList.h"
#include "PicturePreviewPane.h"
#include "page/LibraryInternals.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include <memory>

namespace {

// Qt takes a type's patterns as separated by blanks, so it would read "*.jpg;*.jpeg" as
// one name; the list is given the type's own ";"-separated patterns instead.
void listFilesOfType(QFileDialog &dialog, const PictureFileType &type)
{
    if (auto *model = LibraryInternals::child<QFileSystemModel>(dialog))
        model->setNameFilters(type.patterns());
}

// On a change of type Qt's dialog gives the name in its field the new type's extension.
// The name as typed decides the format, the type only completes a name without one, so
// the name is put back. The type list reports its new index before the choice on which
// the dialog rewrites the name.
void keepTypedName(QFileDialog &dialog)
{
    auto *types = LibraryInternals::child<QComboBox>(dialog, "fileTypeCombo");
    auto *name = LibraryInternals::child<QLineEdit>(dialog, "fileNameEdit");
    if (!types || !name)
        return;
    auto typed = std::make_shared<QString>();
    QObject::connect(types, &QComboBox::currentIndexChanged, name, [name, typed] { *typed = name->text(); });
    QObject::connect(&dialog, &QFileDialog::filterSelected, name, [name, typed] {
        if (name->text() != *typed)
            name->setText(*typed);
    });
}

// The pane follows the file selected in the list, however it was selected: a click, the
// keyboard, or the dialog itself, as it selects the remembered file it opens on.
void previewSelectedFile(QFileDialog &dialog, PicturePreviewPane *pane)
{
    auto *list = LibraryInternals::child<QAbstractItemView>(dialog, "listView");
    auto *model = LibraryInternals::child<QFileSystemModel>(dialog);
    if (!list || !model || !list->selectionModel())
        return;
    QItemSelectionModel *selection = list->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, pane, [selection, model, pane] {
        const QModelIndexList rows = selection->selectedRows();
        pane->showFile(rows.isEmpty() ? QString() : model->filePath(rows.constFirst()));
    });
}

// A folder typed into the name field and confirmed is entered, but Qt's dialog leaves
// the name field's completion open, now listing the new folder over the type list and
// taking the next click, and the folder's name in the field, where it would name a
// file inside that folder. Both go once the folder is entered.
void closeCompletionOnEnteringFolder(QFileDialog &dialog)
{
    auto *name = LibraryInternals::child<QLineEdit>(dialog, "fileNameEdit");
    auto *completer = name ? name->completer() : nullptr;
    auto *model = LibraryInternals::child<QFileSystemModel>(dialog);
    if (!completer || !model)
        return;
    auto shown = std::make_shared<QString>(dialog.directory().absolutePath());
    // The dialog reports a folder entered from the name field only through its model.
    // Queued: Qt updates the completion after the model has the new folder.
    QObject::connect(model, &QFileSystemModel::rootPathChanged, name, [name, completer, shown](const QString &folder) {
        if (completer->popup())
            completer->popup()->hide();
        const QString typed = QDir(*shown).absoluteFilePath(name->text().trimmed());
        if (!name->text().isEmpty() && QDir::cleanPath(typed) == QDir::cleanPath(folder))
            name->clear();
        *shown = folder;
    }, Qt::QueuedConnection);
}

// The path a user pastes: from a terminal with its line break, from a file manager as a
// file URL. Anything else is the name as typed.
QString pastedPath(const QString &text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return text.trimmed();
    if (text.startsWith(QLatin1String("file://"))) {
        const QUrl url(text);
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    }
    return text;
}

// A path typed or pasted into the name field opens the file it names. A pasted form,
// which arrives at once, is made the path it stands for, and so is a typed one on
// Enter; Enter on an existing file confirms that file even where Qt's dialog has not
// enabled its button for the name.
void openTypedPaths(QFileDialog &dialog)
{
    auto *name = LibraryInternals::child<QLineEdit>(dialog, "fileNameEdit");
    auto *buttons = LibraryInternals::child<QDialogButtonBox>(dialog, "buttonBox");
    QPushButton *confirm = buttons ? buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave
                                                         ? QDialogButtonBox::Save : QDialogButtonBox::Open)
                                   : nullptr;
    if (!name || !confirm)
        return;
    const auto takePath = [name] {
        const QString path = pastedPath(name->text());
        if (path != name->text())
            name->setText(path);
    };
    auto shownLength = std::make_shared<qsizetype>(name->text().size());
    QObject::connect(name, &QLineEdit::textChanged, name, [name, shownLength, takePath](const QString &text) {
        if (text.size() > *shownLength + 1)
            takePath();
        *shownLength = name->text().size();
    });
    // Emitted before the dialog's default button takes the key. While a path is typed,
    // Qt's dialog selects each folder on the way that the text names, and without the
    // keyboard focus in the field it keeps them selected: the selection, which the
    // dialog returns, is made the file named.
    QObject::connect(name, &QLineEdit::returnPressed, &dialog, [&dialog, name, confirm, takePath] {
        takePath();
        const QFileInfo named(dialog.directory(), name->text());
        if (!named.isFile())
            return;
        dialog.selectFile(named.absoluteFilePath());
        if (!confirm->isEnabled())
            static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, on the name
    });
}

} // namespace

PictureFileDialog::PictureFileDialog(Purpose purpose, QList<PictureFileType> fileTypes,
                                     int filterIndex, QWidget *window)
    : m_purpose(purpose), m_fileTypes(std::move(fileTypes)), m_filterIndex(filterIndex), m_window(window)
{
}

PictureFileDialog PictureFileDialog::forOpening(QWidget *window)
{
    return PictureFileDialog(Purpose::Open, PictureFormatList::registered().fileTypes(), 1, window);
}

PictureFileDialog PictureFileDialog::forSaving(QWidget *window)
{
    return PictureFileDialog(Purpose::Save,
                             {{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")},
                              {QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("*.jpg")}},
                             4, window);
}

void PictureFileDialog::prepare(QFileDialog &dialog) const
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(m_purpose == Purpose::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);

    QStringList descriptions;
    for (const PictureFileType &type : m_fileTypes)
        descriptions.append(type.description);
    dialog.setNameFilters(descriptions);
    const bool indexNamesType = m_filterIndex >= 1 && m_filterIndex <= m_fileTypes.size();
    const PictureFileType &selected = m_fileTypes.at(indexNamesType ? m_filterIndex - 1 : 0);
    dialog.selectNameFilter(selected.description);
    listFilesOfType(dialog, selected);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [this, &dialog](const QString &description) {
        for (const PictureFileType &type : m_fileTypes) {
            if (type.description == description)
                listFilesOfType(dialog, type);
        }
    });

    keepTypedName(dialog);

    auto *pane = new PicturePreviewPane(PictureFormatList::registered(), &dialog);
    // Shown as the platform's dialogs show it; its state is not read.
    auto *readOnly = new QCheckBox(
        QCoreApplication::translate("PictureFileDialog", "Open as &read-only"), &dialog);
    readOnly->setObjectName(QStringLiteral("readOnlyBox"));
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        grid->addWidget(pane, 1, grid->columnCount(), 1, 1);
        grid->addWidget(readOnly, grid->rowCount(), 1, 1, 1);
    } else {
        LibraryInternals::reportMissing(QStringLiteral("QFileDialog's QGridLayout"));
    }
    previewSelectedFile(dialog, pane);
    closeCompletionOnEnteringFolder(dialog);
    openTypedPaths(dialog);

    // A relative name (the start-up "mesario") stands in the working folder.
    dialog.selectFile(QFileInfo(m_fileName).absoluteFilePath());

    // A fixed size, which shows what the file list lists in full.
    FileListColumns::fit(dialog, m_fileTypes);
    dialog.setSizeGripEnabled(false);
    dialog.setFixedSize(dialog.sizeHint().expandedTo(dialog.minimumSizeHint()));
}

QString PictureFileDialog::completedName(const QString &typed, const PictureFileType *selectedType) const
{
    if (QFileInfo(typed).fileName().contains(QLatin1Char('.')))
        return typed;
    QString extension = selectedType ? selectedType->firstExtension() : QString();
    if (extension.isEmpty())
        extension = QLatin1String(DefaultExt);
    const QString completed = typed + QLatin1Char('.') + extension;
    if (m_purpose == Purpose::Open && !QFileInfo::exists(completed))
        return typed;
    return completed;
}

std::optional<PictureFileChoice> PictureFileDialog::run()
{
    QFileDialog dialog(m_window);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;

    const PictureFileType *selectedType = nullptr;
    for (qsizetype i = 0; i < m_fileTypes.size(); ++i) {
        if (m_fileTypes.at(i).description == dialog.selectedNameFilter()) {
            selectedType = &m_fileTypes.at(i);
            m_filterIndex = int(i) + 1;
        }
    }
    m_fileName = completedName(dialog.selectedFiles().constFirst(), selectedType);
    return PictureFileChoice{m_fileName, ExtensionRule::extensionDifferent(m_fileName)};
}

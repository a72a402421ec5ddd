// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListColumns.h"

#include "page/LibraryInternals.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The width the view's own delegate gives an item of that text, and icon.
int itemWidth(const QAbstractItemView &view, const QString &text, const QIcon &icon = QIcon())
{
    // A throwaway model of one item lets the delegate measure the text without touching the view's
    // own model.
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem(icon, text));
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    const int iconExtent = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    // A view with no icon size of its own reports an invalid one; the style's small icon size
    // stands in for it.
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(iconExtent, iconExtent);
    return view.itemDelegate()->sizeHint(option, model.index(0, 0)).width();
}

// An empty list of texts gives 0, and fit then falls back on the width of the column's heading.
int widest(const QAbstractItemView &view, const QStringList &texts, const QIcon &icon = QIcon())
{
    int width = 0;
    for (const QString &text : texts)
        width = std::max(width, itemWidth(view, text, icon));
    return width;
}

} // namespace

// Gives a sample name of ordinary length each extension in turn: the pattern "*.jpg" yields
// "Vacanze 2024 - Spiaggia 01.jpg". Longer names do not widen the column.
QStringList FileListColumns::nameTexts(const QList<PictureFileType> &types)
{
    QStringList texts;
    for (const PictureFileType &type : types) {
        for (const QString &pattern : type.patterns())
            texts << QStringLiteral("Vacanze 2024 - Spiaggia 01") + pattern.mid(pattern.lastIndexOf(QLatin1Char('.')));
    }
    return texts;
}

// QFileSystemModel writes sizes in the system locale; the widest are those just under
// the next unit.
QStringList FileListColumns::sizeTexts()
{
    const QLocale locale = QLocale::system();
    QStringList texts;
    // 1048575 bytes, one short of a MiB, is still written in the unit below, with four digits
    // before the decimal sign.
    for (qint64 bytes : {qint64(1023), qint64(1024) * 1024 - 1, qint64(1024) * 1024 * 1024 - 1})
        texts << locale.formattedDataSize(bytes);
    return texts;
}

QStringList FileListColumns::typeTexts(const QFileDialog &dialog, const QList<PictureFileType> &types)
{
    QStringList texts;
    const QMimeDatabase mimeTypes;
    for (const PictureFileType &type : types) {
        for (const QString &pattern : type.patterns()) {
            // The match goes by the extension alone, so the pattern itself can serve as a file
            // name and no such file has to exist.
            const QMimeType mime = mimeTypes.mimeTypeForFile(pattern, QMimeDatabase::MatchExtension);
            texts << (mime.comment().isEmpty() ? mime.name() : mime.comment());
        }
    }
    // The list shows folders as well; the temporary folder stands for them to get the text of
    // their type.
    if (const auto *model = LibraryInternals::child<QFileSystemModel>(dialog); model && model->iconProvider())
        texts << model->iconProvider()->type(QFileInfo(QDir::tempPath()));
    return texts;
}

// The date of every month's last days, at the widest time, as the model writes it.
QStringList FileListColumns::dateTexts()
{
    const QLocale locale = QLocale::system();
    QStringList texts;
    // Day 28 exists in every month, so each date is valid, and day and hour both have two digits.
    // All twelve months are tried because a locale may write them in differing widths.
    for (int month = 1; month <= 12; ++month)
        texts << locale.toString(QDateTime(QDate(2028, month, 28), QTime(20, 58, 58)), QLocale::ShortFormat);
    return texts;
}

// Works on the child widgets inside Qt's dialog, found by type and object name. When one of them
// is missing, the dialog is left exactly as it was.
void FileListColumns::fit(QFileDialog &dialog, const QList<PictureFileType> &types)
{
    auto *list = LibraryInternals::child<QTreeView>(dialog, "treeView");
    auto *sidebar = LibraryInternals::child<QListView>(dialog, "sidebar");
    auto *splitter = LibraryInternals::child<QSplitter>(dialog, "splitter");
    const auto *model = LibraryInternals::child<QFileSystemModel>(dialog);
    if (!list || !sidebar || !splitter || !model)
        return;

    QHeaderView *header = list->header();
    const QIcon fileIcon = model->iconProvider() ? model->iconProvider()->icon(QAbstractFileIconProvider::File) : QIcon();
    // The order is that of the file model's columns: name, size, type, date. Only names are
    // measured with an icon, as only that column shows one.
    const int widths[] = {
        widest(*list, nameTexts(types), fileIcon),
        widest(*list, sizeTexts()),
        widest(*list, typeTexts(dialog, types)),
        widest(*list, dateTexts()),
    };
    // Stops at the shorter of the two counts, so a header with fewer sections is not overrun and
    // further ones keep their width. The size hint keeps the heading itself readable.
    for (int section = 0; section < header->count() && section < 4; ++section)
        header->resizeSection(section, std::max(widths[section], header->sectionSizeHint(section)));

    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // Room for the vertical scroll bar is counted even while none is shown, so that its appearance
    // does not cover the last column. Columns of 630 in all, a frame of 1 and a bar of 16 make 630
    // + 2 + 16 = 648.
    const int listWidth = header->length() + 2 * list->frameWidth() + scrollBar;
    const int sidebarWidth = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth();
    // The splitter is given room for both, and neither may be dragged narrower.
    splitter->setChildrenCollapsible(false);
    list->setMinimumWidth(listWidth);
    sidebar->setMinimumWidth(sidebarWidth);
    // The handle lies between the two parts and needs its own room: a sidebar of 150, a handle of
    // 5 and a list of 648 make 803.
    splitter->setMinimumWidth(sidebarWidth + splitter->handleWidth() + listWidth);
    splitter->setSizes({sidebarWidth, listWidth});
}

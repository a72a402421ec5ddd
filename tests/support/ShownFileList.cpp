// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownFileList.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QTest>
#include <QTreeView>

QString cutFileListTexts(QFileDialog &dialog, int rows)
{
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!list || !sidebar || !model)
        return QStringLiteral("no detail view, side bar or model");
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    // QFileSystemModel gathers entries in the background, so the rows arrive only while qWaitFor
    // keeps events running.
    if (!QTest::qWaitFor([&] { return model->rowCount(folder) >= rows; }, 5000))
        return QStringLiteral("the folder lists %1 entries, not %2").arg(model->rowCount(folder)).arg(rows);
    QTest::qWait(100); // the types and sizes the model gathers meanwhile

    QStringList cut;
    const QHeaderView *header = list->header();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString name = model->headerData(column, Qt::Horizontal).toString();
        // The tree view measures its items as the list shows them, indentation included.
        const int needed = std::max(static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(column),
                                    header->sectionSizeHint(column));
        if (needed > header->sectionSize(column))
            cut << QStringLiteral("%1: %2 > %3").arg(name).arg(needed).arg(header->sectionSize(column));
        // A column wide enough for its text can still be cut: starting at 300 and 150 wide, it
        // ends at 450, outside a viewport of 400.
        if (header->sectionViewportPosition(column) + header->sectionSize(column) > list->viewport()->width())
            cut << QStringLiteral("%1: beyond the list's width %2").arg(name).arg(list->viewport()->width());
    }
    if (sidebar->sizeHintForColumn(0) > sidebar->viewport()->width())
        cut << QStringLiteral("side bar: %1 > %2").arg(sidebar->sizeHintForColumn(0)).arg(sidebar->viewport()->width());
    return cut.join(QLatin1Char('\n'));
}

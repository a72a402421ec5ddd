/*
 * Presents the page to a screen reader as a flat list of elements. Each query asks the page for
 * its reading order afresh, so count, index and hit test agree with what exists at that moment.
 */
#include "PageAccessible.h"

#include "Page.h"

PageAccessible::PageAccessible(Page *page) : QAccessibleWidget(page, QAccessible::Pane) {}

QList<QWidget *> PageAccessible::elements() const
{
    return static_cast<const Page *>(widget())->readingOrder();
}

int PageAccessible::childCount() const
{
    return int(elements().size());
}

QAccessibleInterface *PageAccessible::child(int index) const
{
    // value() yields null for an index out of range, and Qt answers null for a null object.
    return QAccessible::queryAccessibleInterface(elements().value(index));
}

int PageAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? int(elements().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
}

// The frame and the grids lie over the panel of the labels: the last element found wins.
QAccessibleInterface *PageAccessible::childAt(int x, int y) const
{
    const QList<QWidget *> all = elements();
    for (auto element = all.crbegin(); element != all.crend(); ++element) {
        QAccessibleInterface *found = QAccessible::queryAccessibleInterface(*element);
        if (found && (*element)->isVisible() && found->rect().contains(x, y))
            return found;
    }
    return nullptr;
}

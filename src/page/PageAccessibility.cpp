/*
 * Gives Qt the accessible interfaces of a page and its elements. Qt calls the installed factory
 * with an object and a class name; the name picks the interface, and the page is found by walking
 * up the object's parents. A null answer leaves the object to Qt's other factories.
 */
#include "PageAccessibility.h"

#include "FrameAccessible.h"
#include "LabelAccessible.h"
#include "LabelText.h"
#include "Page.h"
#include "PageAccessible.h"
#include "PageLabel.h"
#include "PagePanel.h"
#include "monthgrid/Ccalendr.h"
#include "monthgrid/MonthGridAccessible.h"

namespace {

Page *pageOf(QWidget *element)
{
    for (QWidget *parent = element->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *page = qobject_cast<Page *>(parent))
            return page;
    }
    return nullptr;
}

QAccessibleInterface *accessibleElement(const QString &className, QObject *object)
{
    if (className == QLatin1String("Page"))
        return new PageAccessible(static_cast<Page *>(object));
    auto *widget = qobject_cast<QWidget *>(object);
    Page *page = widget ? pageOf(widget) : nullptr;
    // Handled ahead of the null check, so a label outside a page still gets its interface, with a
    // null page.
    if (className == QLatin1String("PageLabel"))
        return new LabelAccessible(static_cast<PageLabel *>(object), page);
    if (!page)
        return nullptr;
    // The one panel a reader meets is the frame.
    if (className == QLatin1String("PagePanel") && page->readingOrder().contains(widget))
        return new FrameAccessible(static_cast<PagePanel *>(object), page);
    if (className == QLatin1String("TCCalendar")) {
        auto *grid = static_cast<TCCalendar *>(object);
        // Named as the page names it, by the month name drawn above it: each grid holds
        // the month of its name.
        return new MonthGridAccessible(grid, page, [page, grid] {
            return LabelText::shownText(page->monthName(grid->GetDateElement(2)).caption());
        });
    }
    return nullptr;
}

} // namespace

void PageAccessibility::ensureInstalled()
{
    static bool installed = false;
    if (installed)
        return;
    QAccessible::installFactory(accessibleElement);
    installed = true;
}

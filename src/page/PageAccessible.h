#pragma once

#include <QAccessibleWidget>

class Page;

// The page as a screen reader reads it: its elements in reading order, the year title,
// each month's name followed by its grid, then the picture frame. The panels that only
// carry them and the hidden picture holder are no objects of their own.
class PageAccessible : public QAccessibleWidget
{
public:
    explicit PageAccessible(Page *page);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QList<QWidget *> elements() const;
};

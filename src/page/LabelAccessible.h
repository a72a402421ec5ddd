#pragma once

#include <QAccessibleWidget>

class PageLabel;

// A page label as a screen reader reads it: static text, named and read as the caption
// it draws. Within a page its parent is the page, which lists the elements in reading order.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    LabelAccessible(PageLabel *label, QWidget *readingParent);

    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Text: the whole caption, with no caret and no selection.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString shown() const;

    QWidget *m_readingParent;
};

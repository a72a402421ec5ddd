/*
 * Answers a screen reader's questions about a page label from the label's current caption. Name,
 * characters and count all come from shown(), so offsets refer to the text without its mnemonic
 * marks: "&Anno" counts 4 characters, not 5.
 */
#include "LabelAccessible.h"

#include "LabelText.h"
#include "PageLabel.h"

LabelAccessible::LabelAccessible(PageLabel *label, QWidget *readingParent)
    : QAccessibleWidget(label, QAccessible::StaticText), m_readingParent(readingParent)
{
}

QAccessibleInterface *LabelAccessible::parent() const
{
    return m_readingParent ? QAccessible::queryAccessibleInterface(m_readingParent) : QAccessibleWidget::parent();
}

QString LabelAccessible::shown() const
{
    return LabelText::shownText(static_cast<const PageLabel *>(widget())->caption());
}

QString LabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return shown();
    return QAccessibleWidget::text(t);
}

void *LabelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    // The cast above is needed because the text interface is a second base class, whose address
    // inside the object differs; a void pointer would lose that.
    return QAccessibleWidget::interface_cast(type);
}

void LabelAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString LabelAccessible::text(int startOffset, int endOffset) const
{
    // The end offset is one past the last character: 0 and 3 of "Gennaio" give "Gen".
    return shown().mid(startOffset, endOffset - startOffset);
}

int LabelAccessible::characterCount() const
{
    return int(shown().size());
}

// Where each letter lies is the label's layout's own; a reader gets the whole band.
QRect LabelAccessible::characterRect(int offset) const
{
    return offset >= 0 && offset < characterCount() ? rect() : QRect();
}

int LabelAccessible::offsetAtPoint(const QPoint &point) const
{
    // A hit anywhere in the label reports the first character; -1 means outside or no text.
    return rect().contains(point) && characterCount() > 0 ? 0 : -1;
}

QString LabelAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

/*
 * Presents a picture frame and the box inside it to assistive software as a single image. Nothing
 * is cached: each query looks the box up again, and showsPicture() decides whether name, size and
 * position come from the picture or from the frame.
 */
#include "FrameAccessible.h"

#include "PagePanel.h"
#include "PictureBox.h"

FrameAccessible::FrameAccessible(PagePanel *frame, QWidget *readingParent)
    : QAccessibleWidget(frame, QAccessible::Graphic), m_readingParent(readingParent)
{
}

const PictureBox *FrameAccessible::picture() const
{
    return widget()->findChild<PictureBox *>(QString(), Qt::FindDirectChildrenOnly);
}

bool FrameAccessible::showsPicture() const
{
    return picture() && picture()->hasPicture();
}

void FrameAccessible::nameChanged(PagePanel &frame)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&frame, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface *FrameAccessible::parent() const
{
    // The reading parent given at construction takes the place of the frame's Qt parent.
    return QAccessible::queryAccessibleInterface(m_readingParent);
}

QString FrameAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // A picture without a name falls through to the caption.
    if (showsPicture() && !picture()->accessibleName().isEmpty())
        return picture()->accessibleName();
    return static_cast<const PagePanel *>(widget())->caption();
}

void *FrameAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString FrameAccessible::imageDescription() const
{
    return text(QAccessible::Name);
}

QSize FrameAccessible::imageSize() const
{
    return showsPicture() ? picture()->destination().size() : widget()->size();
}

QPoint FrameAccessible::imagePosition() const
{
    if (!showsPicture())
        return widget()->mapToGlobal(QPoint(0, 0));
    // The destination rectangle is in the picture box's coordinates, so the box, not the frame,
    // must map it to the screen.
    return picture()->mapToGlobal(picture()->destination().topLeft());
}

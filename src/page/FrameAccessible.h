#pragma once

#include <QAccessibleWidget>

class PagePanel;
class PictureBox;

// The picture frame as a screen reader reads it: an image named by the picture's file
// name (the picture box's accessible name) while it shows one, otherwise by the caption
// it draws. The picture box inside is
// the frame's own and no object of its own.
class FrameAccessible : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    FrameAccessible(PagePanel *frame, QWidget *readingParent);

    // Sent when the frame's picture came or went.
    static void nameChanged(PagePanel &frame);

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    // The frame's picture box; none while the page is being made.
    const PictureBox *picture() const;
    bool showsPicture() const;

    QWidget *m_readingParent;
};

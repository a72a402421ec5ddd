#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Opens a dialog on the monitor of the main window, centred across and a third of the
// free height down, both for the whole dialog with its frame. The dialog's final size is
// known only once it is shown, and its frame only once the window manager has framed
// it: the dialog is placed when shown, for the frame it is expected to get, and again
// when the frame it gets is another.
class DialogPlacement : public QObject
{
public:
    // Watches `dialog` for as long as it lives.
    DialogPlacement(QWidget *dialog, const QWidget *mainWindow);

    // Both divisions truncated toward zero.
    static QPoint topLeft(const QRect &monitor, const QSize &dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(const QMargins &frame);

    QWidget *m_dialog;
    const QWidget *m_mainWindow;
    QMargins m_placedFor;
};

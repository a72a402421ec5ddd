#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Opens a dialog on the monitor of the main window, centred across and a third of the
// free height down. The dialog's final size is known only once it is shown, so the
// placement happens then.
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
    QWidget *m_dialog;
    const QWidget *m_mainWindow;
};

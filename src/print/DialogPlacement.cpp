#include "DialogPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

DialogPlacement::DialogPlacement(QWidget *dialog, const QWidget *mainWindow)
    : QObject(dialog), m_dialog(dialog), m_mainWindow(mainWindow)
{
    dialog->installEventFilter(this);
}

QPoint DialogPlacement::topLeft(const QRect &monitor, const QSize &dialog)
{
    return {monitor.left() + (monitor.width() - dialog.width()) / 2,
            monitor.top() + (monitor.height() - dialog.height()) / 3};
}

bool DialogPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::Show)
        m_dialog->move(topLeft(m_mainWindow->screen()->geometry(), m_dialog->frameGeometry().size()));
    return QObject::eventFilter(watched, event);
}

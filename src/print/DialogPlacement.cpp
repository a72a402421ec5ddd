#include "DialogPlacement.h"

#include "desktop/WindowFrame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

DialogPlacement::DialogPlacement(QWidget *dialog, const QWidget *mainWindow)
    : QObject(dialog), m_dialog(dialog), m_mainWindow(mainWindow)
{
    dialog->installEventFilter(this);
    new WindowFrame(dialog, [this] {
        const QMargins frame = WindowFrame::margins(*m_dialog);
        if (m_dialog->isVisible() && frame != m_placedFor)
            place(frame);
    });
}

QPoint DialogPlacement::topLeft(const QRect &monitor, const QSize &dialog)
{
    return {monitor.left() + (monitor.width() - dialog.width()) / 2,
            monitor.top() + (monitor.height() - dialog.height()) / 3};
}

void DialogPlacement::place(const QMargins &frame)
{
    m_placedFor = frame;
    const QSize framed = m_dialog->size().grownBy(frame);
    const QPoint client = topLeft(m_mainWindow->screen()->geometry(), framed) + QPoint(frame.left(), frame.top());
    // move() takes the frame's corner as far as Qt knows the frame, which may be not yet.
    m_dialog->move(client - (m_dialog->geometry().topLeft() - m_dialog->pos()));
}

bool DialogPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::Show)
        place(WindowFrame::expected(*m_dialog));
    return QObject::eventFilter(watched, event);
}

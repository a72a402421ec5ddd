// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramedPlacement.h"

#include "WindowFrame.h"

#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>

FramedPlacement::FramedPlacement(QWidget *window, Rule rule, Fit fit)
    : QObject(window), m_window(window), m_rule(std::move(rule)), m_fit(std::move(fit))
{
    window->installEventFilter(this);
    new WindowFrame(window, [this] {
        const QMargins frame = WindowFrame::margins(*m_window);
        if (m_window->isVisible() && frame != m_placedFor)
            place(frame);
    });
}

FramedPlacement::Rule FramedPlacement::centredOn(const QScreen *screen)
{
    return [screen](const QSize &framed) {
        QRect whole(QPoint(), framed);
        whole.moveCenter(screen->geometry().center());
        return whole.topLeft();
    };
}

void FramedPlacement::place(const QMargins &frame)
{
    m_placedFor = frame;
    if (m_fit)
        m_window->resize(m_fit(frame));
    const QPoint client = m_rule(m_window->size().grownBy(frame)) + QPoint(frame.left(), frame.top());
    // move() takes the frame's corner as far as Qt knows the frame, which may be not yet.
    m_window->move(client - (m_window->geometry().topLeft() - m_window->pos()));
}

bool FramedPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show)
        place(WindowFrame::expected(*m_window));
    // A window that grows or shrinks itself (the print dialog's options) is placed again
    // for its new size; a size the user gives it through the frame stays where the user
    // put it.
    if (watched == m_window && event->type() == QEvent::Resize && !event->spontaneous() && m_window->isVisible())
        place(WindowFrame::expected(*m_window));
    return QObject::eventFilter(watched, event);
}

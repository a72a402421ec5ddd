#include "WindowFrame.h"

#include "X11Connection.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

WindowFrame::WindowFrame(QWidget *window, std::function<void()> changed)
    : QObject(window), m_window(window), m_changed(std::move(changed))
{
    qApp->installNativeEventFilter(this);
}

WindowFrame::~WindowFrame()
{
    qApp->removeNativeEventFilter(this);
}

QMargins WindowFrame::margins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QMargins WindowFrame::expected(const QWidget &window)
{
    if (const QMargins own = margins(window); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible())
            continue;
        if (const QMargins theirs = margins(*other); !theirs.isNull())
            return theirs;
    }
    return QMargins();
}

bool WindowFrame::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !m_window->internalWinId())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    static const xcb_atom_t frameExtents = X11Connection::atom("_NET_FRAME_EXTENTS");
    if (property->window == m_window->internalWinId() && property->atom == frameExtents) {
        // Qt reads the new widths once it has handled this event itself.
        QMetaObject::invokeMethod(this, m_changed, Qt::QueuedConnection);
    }
    return false;
}

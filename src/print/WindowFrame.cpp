/*
 * Reads the widths of window frames through Qt and reports when the X server announces new ones
 * for one window. From construction to destruction the object filters the native events of the
 * whole application, picks out that window's frame property and queues the callback.
 */
#include "WindowFrame.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

// Asks the server once and keeps the answer for all later events; only the first call waits for a
// reply.
xcb_atom_t frameExtentsAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        // The length leaves out the terminating null, which is not part of an atom's name.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    }();
    return atom;
}

} // namespace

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
    // Null margins can mean that the window has no frame yet; the first other visible window with
    // a frame then lends its widths.
    if (const QMargins own = margins(window); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && !margins(*other).isNull())
            return margins(*other);
    }
    return QMargins();
}

bool WindowFrame::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // internalWinId() only looks, whereas winId() would create the native window from inside the
    // filter.
    if (eventType != "xcb_generic_event_t" || !m_window->internalWinId())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client and is masked out: 156 & 0x7f is 28, a
    // property change.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && property->window == m_window->internalWinId() && property->atom == frameExtentsAtom(x11->connection())) {
        // Qt reads the new widths once it has handled this event itself.
        QMetaObject::invokeMethod(this, m_changed, Qt::QueuedConnection);
    }
    // False even for a match, so that Qt still handles the event.
    return false;
}

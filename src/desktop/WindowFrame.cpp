#include "WindowFrame.h"

#include "X11Connection.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace {

// _NET_FRAME_EXTENTS as the manager set it, in the screen's pixels; none where the
// window has no such frame.
QMargins reportedExtents(const QWidget &window)
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection || !window.internalWinId())
        return QMargins();
    static const xcb_atom_t frameExtents = X11Connection::atom("_NET_FRAME_EXTENTS");
    const xcb_get_property_cookie_t request = xcb_get_property(
        connection, false, xcb_window_t(window.internalWinId()), frameExtents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, request, nullptr);
    QMargins extents;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *value = static_cast<const quint32 *>(xcb_get_property_value(reply));
        extents = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    std::free(reply);
    return extents;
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

QMargins WindowFrame::margins(const QWidget &window, Measure measure)
{
    if (measure == Measure::Unscaled && X11Connection::get())
        return reportedExtents(window);
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QMargins WindowFrame::expected(const QWidget &window, Measure measure)
{
    if (const QMargins own = margins(window, measure); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible())
            continue;
        if (const QMargins theirs = margins(*other, measure); !theirs.isNull())
            return theirs;
    }
    return QMargins();
}

bool WindowFrame::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    static const xcb_atom_t frameExtents = X11Connection::atom("_NET_FRAME_EXTENTS");
    // Qt reads the new widths once it has handled this event itself.
    if (X11Connection::propertyChange(eventType, message, m_window->internalWinId(), frameExtents))
        QMetaObject::invokeMethod(this, m_changed, Qt::QueuedConnection);
    return false;
}

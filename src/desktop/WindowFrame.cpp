// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFrame.h"

#include "X11Connection.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

// Finds the widths of a window's frame and reports when the manager sets them. Unscaled widths on
// X11 are read from the window's property, others from Qt's window handle, and expected borrows
// those of another visible window while the window's own are null. Each WindowFrame watches the
// same property as an application-wide native filter and queues its callback.
xcb_atom_t frameExtents()
{
    static const xcb_atom_t atom = X11Connection::atom("_NET_FRAME_EXTENTS");
    return atom;
}

// _NET_FRAME_EXTENTS as the manager set it, in the screen's pixels; none where the
// window has no such frame.
QMargins reportedExtents(const QWidget &window)
{
    // Left, right, top, bottom.
    const std::vector<uint32_t> extents
        = X11Connection::values32(xcb_window_t(window.internalWinId()), frameExtents(), XCB_ATOM_CARDINAL, 4);
    if (extents.size() != 4)
        return QMargins();
    // QMargins takes left, top, right, bottom, so the two middle values change places: 1, 2, 30, 4
    // becomes left 1, top 30, right 2, bottom 4.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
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
    // A widget has no handle until its native window is made.
    return handle ? handle->frameMargins() : QMargins();
}

QMargins WindowFrame::expected(const QWidget &window, Measure measure)
{
    // Null means that all four widths are 0, so a window without a frame is treated like one whose
    // frame is not known yet.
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
    // Qt reads the new widths once it has handled this event itself.
    if (X11Connection::propertyChange(eventType, message, m_window->internalWinId(), frameExtents()))
        QMetaObject::invokeMethod(this, m_changed, Qt::QueuedConnection);
    return false;
}

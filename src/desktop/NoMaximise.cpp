// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoMaximise.h"

#include "X11Connection.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <array>

namespace {

// The Motif window-manager hints: flags, functions, decorations, input mode, status.
constexpr uint32_t functionsGiven = 1u << 0;
constexpr uint32_t allFunctions = 1u << 0;
// Bits 1 to 5 without bit 0: 2 + 4 + 8 + 16 + 32 = 62, which is 0x3e.
constexpr uint32_t eachFunction = 0x3e; // resize, move, minimise, maximise, close
constexpr uint32_t resizeFunction = 1u << 1;
constexpr uint32_t maximiseFunction = 1u << 4;

} // namespace

NoMaximise::NoMaximise(QWidget *window) : QObject(window), m_window(window)
{
    // This filter receives the native events of the whole application, so nativeEventFilter has to
    // pick out those of m_window, and the destructor has to take the filter off again.
    qApp->installNativeEventFilter(this);
    window->installEventFilter(this);
}

bool NoMaximise::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange
        && (m_window->windowState() & Qt::WindowMaximized)) {
        // Queued, so that the state changes back only after the present change has been delivered.
        // Clearing the one bit keeps the other states, such as minimised.
        QMetaObject::invokeMethod(this, [this] {
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
        }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

NoMaximise::~NoMaximise()
{
    qApp->removeNativeEventFilter(this);
}

bool NoMaximise::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    static const xcb_atom_t allowedActions = X11Connection::atom("_NET_WM_ALLOWED_ACTIONS");
    const xcb_property_notify_event_t *change =
        X11Connection::propertyChange(eventType, message, m_window->internalWinId(), allowedActions);
    // Deleting the property also raises a notify event, but leaves no actions to read, so only a
    // new value counts.
    if (change && change->state == XCB_PROPERTY_NEW_VALUE)
        QMetaObject::invokeMethod(this, [this] { refuseMaximise(); }, Qt::QueuedConnection);
    return false;
}

// Reads the allowed actions afresh, since they may have changed again since the event was queued.
// Once the manager lists neither maximise action, a further change of the property ends at the
// early return, so the hints are not rewritten endlessly.
void NoMaximise::refuseMaximise()
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection || !m_window->internalWinId())
        return;
    const auto window = xcb_window_t(m_window->internalWinId());
    const std::vector<xcb_atom_t> atoms = X11Connection::atoms(
        {"_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_MOTIF_WM_HINTS"});
    const std::vector<uint32_t> actions = X11Connection::values32(window, atoms[0], XCB_ATOM_ATOM, 64);
    const auto lists = [&actions](xcb_atom_t action) {
        return std::find(actions.cbegin(), actions.cend(), action) != actions.cend();
    };
    if (!lists(atoms[1]) && !lists(atoms[2]))
        return;
    // Stays all zero when the window has no complete set of five hints; the functions flag is then
    // missing and the full list is filled in below.
    std::array<uint32_t, 5> motif{};
    if (const std::vector<uint32_t> hints = X11Connection::values32(window, atoms[3], atoms[3], 5); hints.size() == 5)
        std::copy(hints.cbegin(), hints.cend(), motif.begin());
    // The manager reads the new hints at once and gives up maximise, also a maximised state.
    if (!(motif[0] & functionsGiven) || (motif[1] & allFunctions))
        motif[1] = eachFunction;
    motif[0] |= functionsGiven;
    // Bits can be taken away only from an explicit list: with bit 0 set, the other bits name the
    // functions to leave out. From the full list, 0x3e without 0x02 and 0x10 leaves 0x2c: move,
    // minimise and close.
    motif[1] &= ~(resizeFunction | maximiseFunction);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms[3], atoms[3], 32, 5, motif.data());
    xcb_flush(connection);
}

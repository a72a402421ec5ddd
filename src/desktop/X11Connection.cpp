// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11Connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

// Reads atoms and window properties over the connection that Qt opened and goes on owning. Without
// X11, get returns null and the lookups still answer: atoms with XCB_ATOM_NONE for each name,
// values32 with an empty list. propertyChange asks the server nothing; it only matches an event
// that a native filter was handed.
xcb_connection_t *X11Connection::get()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Connection::atom(const char *name)
{
    return atoms({name}).front();
}

std::vector<xcb_atom_t> X11Connection::atoms(std::initializer_list<const char *> names)
{
    // One entry for each name, in the order given, so callers may index the result by position; a
    // name whose request fails keeps XCB_ATOM_NONE.
    std::vector<xcb_atom_t> found(names.size(), XCB_ATOM_NONE);
    xcb_connection_t *connection = get();
    if (!connection)
        return found;
    std::vector<xcb_intern_atom_cookie_t> requests;
    for (const char *name : names)
        requests.push_back(xcb_intern_atom(connection, false, std::strlen(name), name));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, requests[i], nullptr);
        if (reply)
            found[i] = reply->atom;
        std::free(reply);
    }
    return found;
}

std::vector<uint32_t> X11Connection::values32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                             uint32_t maxValues)
{
    xcb_connection_t *connection = get();
    if (!connection || !window)
        return {};
    // The length is counted in 32-bit units, so maxValues is a number of values, not of bytes. A
    // property of another type comes back with format 0 and gives an empty list.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, type, 0, maxValues), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *first = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The length of the value is in bytes: 16 bytes make 4 values. They are copied because the
        // reply is freed below.
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

const xcb_property_notify_event_t *X11Connection::propertyChange(const QByteArray &eventType, const void *message,
                                                                 xcb_window_t window, xcb_atom_t property)
{
    if (eventType != "xcb_generic_event_t" || !window)
        return nullptr;
    // The top bit marks an event sent by another client and is masked off: 28 and 156 (28 + 128)
    // both count as a property change.
    if ((static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return nullptr;
    // The result points into the message itself, so it is valid only while the filter handles that
    // event.
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    return notify->window == window && notify->atom == property ? notify : nullptr;
}

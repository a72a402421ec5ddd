// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>

// The program's own connection to the X server, and atoms by name on it.
namespace X11Connection {

// None when the program does not run on X11 (Qt's offscreen platform, Wayland).
xcb_connection_t *get();
xcb_atom_t atom(const char *name);
// Several atoms in one round trip to the server: all requests go out before any answer
// is awaited.
std::vector<xcb_atom_t> atoms(std::initializer_list<const char *> names);
// The 32-bit values of the X window's property of that type, at most maxValues of them;
// none when the window has no such property or it holds values of another size.
std::vector<uint32_t> values32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t maxValues);
// The native event (of a native event filter) as a change of the X window's property;
// none when it is another event.
const xcb_property_notify_event_t *propertyChange(const QByteArray &eventType, const void *message,
                                                  xcb_window_t window, xcb_atom_t property);

} // namespace X11Connection

#pragma once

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

} // namespace X11Connection

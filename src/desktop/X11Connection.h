#pragma once

#include <xcb/xcb.h>

// The program's own connection to the X server, and atoms by name on it.
namespace X11Connection {

// None when the program does not run on X11 (Qt's offscreen platform, Wayland).
xcb_connection_t *get();
xcb_atom_t atom(const char *name);

} // namespace X11Connection

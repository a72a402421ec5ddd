// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// The desktop colours a page is drawn with: the standard light set, whatever colour
// scheme the desktop runs. A page is a document that is saved and printed, so what it
// looks like may not depend on the desktop; menus, dialogs and window frames do follow
// the desktop.
class StandardDesktopColours
{
public:
    // Every role of every colour group set, so that nothing of the application's
    // palette shows through where this one is a widget's own.
    static const QPalette &palette();
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Asks the window manager for a fixed dialog frame: a title bar, and no buttons to
// minimise, maximise or resize the dialog. A modal dialog minimised on its own would
// leave the windows it blocks dead until it is found again.
class FixedDialogFrame
{
public:
    // Whether the title bar offers to close the dialog: only for a dialog that a close
    // request closes.
    enum class CloseButton { Offered, None };

    static void apply(QWidget &dialog, CloseButton close);
};

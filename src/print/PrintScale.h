// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a page window's picture is sized on paper.
enum class PrintScale {
    poNone,         // one printer pixel per picture pixel
    poProportional, // the physical size the picture has on the screen
    poPrintToFit,   // as large as the printable area allows, keeping the proportions
};

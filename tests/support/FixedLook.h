// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tests draw with one style and one palette, whatever desktop they run on, so that
// their pixels are the same on every machine.
void applyFixedLook();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// x × y / z with the product formed in 64 bits, rounded to the nearest integer with
// halves away from zero; -1 when z is 0 or the quotient does not fit in 32 bits.
int MulDiv(int x, int y, int z);

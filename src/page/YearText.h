// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// The conversion of a typed year to a signed 32-bit integer: leading blanks, an optional
// sign, then decimal digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", and
// nothing after them. Anything else fails with "'<text>' is not a valid integer value".
namespace YearText {

std::int32_t toInteger(const QString &text);

} // namespace YearText

// SPDX-License-Identifier: GPL-3.0-or-later
#include "MulDiv.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

int MulDiv(int x, int y, int z)
{
    if (z == 0)
        return -1;
    const std::int64_t product = std::int64_t(x) * y;
    std::int64_t quotient = product / z;
    const std::int64_t remainder = product % z;
    // Half or more of the divisor moves away from zero: 7×1/2 goes from 3 to 4. The operands give
    // the sign, since -1×1/2 truncates to an unsigned 0.
    if (2 * std::llabs(remainder) >= std::llabs(std::int64_t(z)))
        quotient += (product < 0) != (z < 0) ? -1 : 1;
    if (quotient < std::numeric_limits<int>::min() || quotient > std::numeric_limits<int>::max())
        return -1;
    return int(quotient);
}

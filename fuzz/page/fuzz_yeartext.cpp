// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary UTF-8 text to the conversion of a typed year.
//
// It may refuse a text by throwing Failure. It may not crash, hang (10 s), leak, touch
// memory out of bounds or allocate beyond run_fuzzer.sh's bounds, and a year it accepts must convert back from its own decimal form to
// the same number.
#include "page/Failure.h"
#include "page/YearText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    std::int32_t year = 0;
    try {
        year = YearText::toInteger(text);
    } catch (const Failure &) {
        return 0;
    }
    if (YearText::toInteger(QString::number(year)) != year)
        std::abort();
    return 0;
}

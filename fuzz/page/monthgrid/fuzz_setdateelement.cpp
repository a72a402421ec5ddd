// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds a sequence of date-element settings, indexes and values both arbitrary 32-bit
// numbers, to a fresh month grid.
//
// A setting may be refused with the date error. Nothing may crash, hang (10 s), leak,
// touch memory out of bounds or allocate beyond run_fuzzer.sh's bounds, and after every setting the grid must hold what the rules give:
// the new date when the setting applies and encodes, the old one otherwise; the error
// exactly when the new date cannot be encoded; one change notice for each date that
// changed; the first cell's day within -5 … 1; and its selected cell showing its day.
#include "page/Failure.h"
#include "page/monthgrid/Ccalendr.h"

#include <QApplication>
#include <QDate>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The date a setting asks for, or none when the setting is to change nothing.
std::optional<QDate> requestedDate(const TCCalendar &grid, int index, int value)
{
    const QDate held = grid.CalendarDate();
    if (value <= 0)
        return std::nullopt;
    switch (index) {
    case 1:
        if (value == held.year())
            return std::nullopt;
        return QDate(value, held.month(), held.day());
    case 2:
        if (value > 12 || value == held.month())
            return std::nullopt;
        return QDate(held.year(), value, held.day());
    case 3:
        if (value > grid.DaysThisMonth() || value == held.day())
            return std::nullopt;
        return QDate(held.year(), held.month(), value);
    default:
        return std::nullopt;
    }
}

int nextValue(FuzzedDataProvider &input)
{
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return input.ConsumeIntegralInRange(-2, 40);
    case 1:
        return input.ConsumeIntegralInRange(-100, 10100);
    default:
        return input.ConsumeIntegral<int32_t>();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    TCCalendar grid;
    int changes = 0;
    QObject::connect(&grid, &TCCalendar::OnChange, [&changes] { ++changes; });

    while (input.remaining_bytes() > 0) {
        const int index = input.ConsumeBool() ? input.ConsumeIntegralInRange(-1, 4)
                                              : input.ConsumeIntegral<int32_t>();
        const int value = nextValue(input);
        const QDate before = grid.CalendarDate();
        const std::optional<QDate> requested = requestedDate(grid, index, value);
        const bool encodes = requested && requested->isValid() && requested->year() >= 1
                             && requested->year() <= 9999;
        const int changesBefore = changes;
        bool refused = false;
        try {
            grid.SetDateElement(index, value);
        } catch (const Failure &failure) {
            require(failure.message() == QLatin1String("Invalid argument to date encode"));
            refused = true;
        }

        require(refused == (requested && !encodes));
        require(grid.CalendarDate() == (encodes ? *requested : before));
        require(changes == changesBefore + (encodes ? 1 : 0));
        require(grid.FirstCellDay() >= -5 && grid.FirstCellDay() <= 1);
        const QPoint selected = grid.selectedCell();
        require(grid.GetCellText(selected.x(), selected.y())
                == QString::number(grid.GetDateElement(3)));
    }
    return 0;
}

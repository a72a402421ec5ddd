#pragma once

#include <functional>

// A picture's rows split into bands that the machine's cores work on side by side, for
// work that takes each row by itself: colour conversion, turning, coding.
namespace RowBands {

// Calls work(first, end) for bands of rows that together cover 0 to rows, each once,
// on as many threads as there are cores, and returns when all are done. A picture of
// few rows is one band, worked on in the calling thread.
void run(int rows, const std::function<void(int first, int end)> &work);

} // namespace RowBands

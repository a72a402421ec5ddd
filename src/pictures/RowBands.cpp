/*
 * Splits rows into nearly equal bands and blocks until the callback has handled them all, possibly
 * from several threads at once.
 */
#include "RowBands.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <utility>
#include <vector>

namespace RowBands {

void run(int rows, const std::function<void(int first, int end)> &work)
{
    // Below this a thread costs more than it saves.
    constexpr int fewestRowsPerBand = 64;
    const int bandCount = std::clamp(rows / fewestRowsPerBand, 1, QThread::idealThreadCount());
    if (bandCount == 1) {
        if (rows > 0)
            work(0, rows);
        return;
    }
    std::vector<std::pair<int, int>> bands;
    // Each band ends where the next begins: 200 rows in 3 bands give 0-66, 66-133 and 133-200. The
    // product is 64-bit to avoid overflow.
    for (int band = 0; band < bandCount; ++band)
        bands.emplace_back(int(qint64(rows) * band / bandCount), int(qint64(rows) * (band + 1) / bandCount));
    QtConcurrent::blockingMap(bands, [&work](const std::pair<int, int> &band) { work(band.first, band.second); });
}

} // namespace RowBands

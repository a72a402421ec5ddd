// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngImageData.h"

#include "page/Failure.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace PngImageData {

namespace {

// zlib level 3 with its strategy for filtered data: a 300-dpi page in a fifth of the
// time of level 6 with adaptive filters, at about 1.1 times the size.
constexpr int level = 3;
// Filtered data deflated per piece: enough that a piece's priming and flush cost little.
constexpr qsizetype bandBytes = 256 * 1024;
constexpr qsizetype window = 32 * 1024;
constexpr uchar upFilter = 2;

[[noreturn]] void failed()
{
    throw Failure(QStringLiteral("Stream write error"));
}

// Rows first to end - 1 as PNG's Up filter stores them, each after its filter type.
QByteArray filteredRows(const QImage &rgb, int first, int end)
{
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    QByteArray filtered((rowBytes + 1) * (end - first), Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(filtered.data());
    for (int y = first; y < end; ++y) {
        const uchar *row = rgb.constScanLine(y);
        *out++ = upFilter;
        if (y == 0) {
            std::memcpy(out, row, size_t(rowBytes));
        } else {
            const uchar *above = rgb.constScanLine(y - 1);
            for (qsizetype x = 0; x < rowBytes; ++x)
                out[x] = uchar(row[x] - above[x]);
        }
        out += rowBytes;
    }
    return filtered;
}

struct Band
{
    int first = 0;
    int end = 0;
    bool last = false;
    QByteArray deflated;
    uLong adler = 0;
    qsizetype length = 0;
};

void deflateBand(const QImage &rgb, int rowsForWindow, Band &band)
{
    const QByteArray data = filteredRows(rgb, band.first, band.end);
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK)
        return;
    // The rows before the band, as the stream deflated at once would still see them.
    bool primed = true;
    if (band.first > 0) {
        const QByteArray before = filteredRows(rgb, std::max(0, band.first - rowsForWindow), band.first).right(window);
        primed = deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(before.constData()), uInt(before.size())) == Z_OK;
    }
    band.deflated.resize(qsizetype(deflateBound(&stream, uLong(data.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(band.deflated.data());
    stream.avail_out = uInt(band.deflated.size());
    // A flush ends each band on a byte with an empty stored block, so that the next
    // band's blocks follow it in the one stream; the last band ends the stream.
    const int result = primed ? deflate(&stream, band.last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    const bool done = (band.last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0 && stream.avail_out > 0;
    band.deflated.resize(done ? qsizetype(stream.total_out) : 0);
    deflateEnd(&stream);
    band.adler = adler32(1, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
    band.length = data.size();
}

} // namespace

std::vector<QByteArray> deflated(const QImage &rgb)
{
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3 + 1;
    const int rowsPerBand = int(std::max<qsizetype>(1, bandBytes / rowBytes));
    const int rowsForWindow = int((window + rowBytes - 1) / rowBytes);
    std::vector<Band> bands;
    for (int first = 0; first < rgb.height(); first += rowsPerBand) {
        Band &band = bands.emplace_back();
        band.first = first;
        band.end = std::min(rgb.height(), first + rowsPerBand);
    }
    if (bands.empty())
        failed();
    bands.back().last = true;
    QtConcurrent::blockingMap(bands, [&](Band &band) { deflateBand(rgb, rowsForWindow, band); });

    std::vector<QByteArray> pieces;
    uLong adler = adler32(0, nullptr, 0);
    for (Band &band : bands) {
        if (band.deflated.isEmpty())
            failed();
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
        pieces.push_back(std::move(band.deflated));
    }
    // The zlib header: deflate with a 32 KiB window at a fast level, and its check bits.
    pieces.front().prepend("\x78\x5E", 2);
    uchar check[4];
    qToBigEndian(quint32(adler), check);
    pieces.back().append(reinterpret_cast<const char *>(check), 4);
    return pieces;
}

} // namespace PngImageData

/*
 * Passes strips of decoded rows to thread pool jobs that convert and place them. The decoder asks
 * strip for memory, writes its rows there and calls decoded, strip after strip, then finish. For a
 * turned picture the strips are buffers used in rotation, and strip waits until the buffer's
 * previous job is done; otherwise they are the upright picture's own rows.
 */
#include "UprightDecoding.h"

#include <QtConcurrent/QtConcurrentRun>

UprightDecoding::UprightDecoding(QImage &upright, const UprightPlacement &placement,
                                 std::optional<SrgbConversion::RgbRows> conversion)
    : m_upright(upright), m_placement(placement), m_conversion(std::move(conversion)),
      m_width(placement.storedSize().width()), m_pixel(upright.format() == QImage::Format_Indexed8 ? 1 : 3),
      m_stride(placement.moves() ? (qsizetype(m_width) * m_pixel + 3) / 4 * 4 : upright.bytesPerLine())
{
    // With this many the decoder seldom waits for one to come free, and together they
    // hold a few megabytes.
    constexpr int turnedStrips = 8;
    const int strips = m_placement.moves() ? turnedStrips : 0;
    for (int i = 0; i < strips; ++i)
        m_strips.emplace_back(size_t(m_stride) * stripRows);
    m_work.resize(m_placement.moves() ? m_strips.size() : 0);
}

UprightDecoding::~UprightDecoding()
{
    // Jobs hold this and write to the buffers and the picture, so none may outlive the object.
    finish();
}

uchar *UprightDecoding::strip(int first)
{
    if (!m_placement.moves())
        return m_upright.bits() + qsizetype(first) * m_stride;
    // Row 288 is in strip 9, which uses buffer 1 of 8, once strip 1 has been placed.
    const size_t index = size_t(first / stripRows) % m_strips.size();
    m_work[index].waitForFinished();
    return m_strips[index].data();
}

void UprightDecoding::decoded(int first, int count)
{
    if (!m_placement.moves() && !m_conversion)
        return;
    uchar *rows = strip(first);
    const auto work = [this, rows, first, count] {
        if (m_conversion)
            m_conversion->convert(rows, m_width, count, m_stride);
        if (m_placement.moves())
            m_placement.place(rows, m_stride, first, count, m_pixel, m_upright);
    };
    if (m_placement.moves())
        m_work[size_t(first / stripRows) % m_strips.size()] = QtConcurrent::run(work);
    else
        m_work.push_back(QtConcurrent::run(work));
}

void UprightDecoding::finish()
{
    for (QFuture<void> &work : m_work)
        work.waitForFinished();
}

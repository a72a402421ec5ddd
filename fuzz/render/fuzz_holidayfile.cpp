// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes, as the content of a holiday file, to the renderer's parser of
// holiday files.
//
// It may refuse the content by throwing Failure. It may not crash, hang (10 s), leak,
// touch memory out of bounds or allocate beyond run_fuzzer.sh's bounds; a refusal's
// message must stay one short line with no character that a terminal would obey, and
// a calendar it accepts must mark every Sunday.
#include "page/Failure.h"
#include "render/HolidayFile.h"

#include <QDate>
#include <QList>
#include <QStringView>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const HolidayCalendar calendar = HolidayFile::parse(content, QStringLiteral("fuzz.txt"));
        require(calendar.contains(QDate(2023, 1, 1)));
    } catch (const Failure &failure) {
        const QString &message = failure.message();
        require(message.size() < 200);
        for (const char32_t character : QStringView(message).toUcs4())
            require(QChar::isPrint(character));
    }
    return 0;
}

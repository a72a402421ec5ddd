// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpoolerTimeout.h"

#include "page/LibraryInternals.h"

#include <QCoreApplication>
#include <cups/cups.h>
#include <chrono>
#include <ctime>
#include <dlfcn.h>
#include <optional>

namespace {

// The thread's default connection, opened or reopened as needed: libcups'
// _cupsConnect, private but exported, and unchanged since CUPS 1.2; there is no public
// way to reach the connection that CUPS_HTTP_DEFAULT stands for. Looked up as the
// program runs, so that a libcups without it leaves the spooler unbounded, and says
// so, instead of keeping the program from starting.
using DefaultConnection = http_t *(*)();

DefaultConnection defaultConnection()
{
    static const auto connect = reinterpret_cast<DefaultConnection>(dlsym(RTLD_DEFAULT, "_cupsConnect"));
    if (!connect)
        LibraryInternals::reportMissing(QStringLiteral("libcups' function _cupsConnect"));
    return connect;
}

using Clock = std::chrono::steady_clock;

// How often libcups asks whether to go on waiting, and how long the spooler may stay
// silent before a request fails.
constexpr double checkSeconds = 0.25;
constexpr std::time_t silenceSeconds = 3;
// After a failed request libcups reconnects and the job goes on with its next requests,
// half a dozen of them; while the spooler has just been given up on, they fail at the
// first check.
constexpr Clock::duration distrust = std::chrono::seconds(10);

// When the spooler was last given up on; only the UI thread prints.
std::optional<Clock::time_point> gaveUpAt;

// Goes on waiting while the spooler was heard from recently: a slow answer to a large
// request still arrives, a spooler that stopped answering is given up on. The wait is
// on the UI thread, inside Qt's print dialog and engine, so the windows are repainted
// meanwhile; the user's input waits, since no command may start in the middle of a
// request.
int keepWaiting(http_t *http, void *)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool distrusted = gaveUpAt && Clock::now() - *gaveUpAt < distrust;
    if (!distrusted && std::time(nullptr) - httpGetActivity(http) < silenceSeconds)
        return 1;
    gaveUpAt = Clock::now();
    return 0;
}

} // namespace

void SpoolerTimeout::boundDefaultConnection()
{
    const DefaultConnection connect = defaultConnection();
    if (http_t *http = connect ? connect() : nullptr)
        httpSetTimeout(http, checkSeconds, keepWaiting, nullptr);
}

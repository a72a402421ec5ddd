#include "SpoolerTimeout.h"

#include <cups/cups.h>
#include <ctime>

// The thread's default connection, opened or reopened as needed. Private to libcups
// but exported, and unchanged since CUPS 1.2; there is no public way to reach the
// connection that CUPS_HTTP_DEFAULT stands for.
extern "C" http_t *_cupsConnect(void);

namespace {

// How often libcups asks whether to go on waiting, and how long the spooler may stay
// silent before a request fails.
constexpr double checkSeconds = 1.0;
constexpr std::time_t silenceSeconds = 4;

// Goes on waiting while the spooler was heard from recently: a slow answer to a large
// request still arrives, a spooler that stopped answering is given up on.
int keepWaiting(http_t *http, void *)
{
    return std::time(nullptr) - httpGetActivity(http) < silenceSeconds;
}

} // namespace

void SpoolerTimeout::boundDefaultConnection()
{
    if (http_t *http = _cupsConnect())
        httpSetTimeout(http, checkSeconds, keepWaiting, nullptr);
}

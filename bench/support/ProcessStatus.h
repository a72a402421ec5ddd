// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// A field of this process's /proc/self/status in kilobytes ("VmRSS", "VmHWM"); -1 when
// it cannot be read.
qint64 statusKilobytes(const char *field);

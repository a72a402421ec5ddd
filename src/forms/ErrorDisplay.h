// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a failure that a command does not handle itself is shown. The program shows it
// in the top-level error box; tests record it.
class ErrorDisplay
{
public:
    virtual ~ErrorDisplay() = default;
    virtual void showError(const QString &message) = 0;
};

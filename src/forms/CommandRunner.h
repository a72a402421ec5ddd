// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class ErrorDisplay;

// Runs one command to its end: a failure ends the command where it arose and is shown
// by the error display; what the command changed before is not undone.
class CommandRunner
{
public:
    explicit CommandRunner(ErrorDisplay &display) : m_display(display) {}

    // False when the command failed.
    bool run(const std::function<void()> &command) const;

private:
    ErrorDisplay &m_display;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/Failure.h"

#include <QString>
#include <functional>

// The message of the Failure that `action` ends with; empty when it ends normally.
inline QString failureMessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

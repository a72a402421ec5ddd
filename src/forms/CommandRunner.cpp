// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandRunner.h"

#include "ErrorDisplay.h"
#include "page/Failure.h"

#include <new>

bool CommandRunner::run(const std::function<void()> &command) const
{
    // The bad_alloc handler must stand before the std::exception one, its base class, which would
    // otherwise take it and show what(). Other thrown types pass on to the caller.
    try {
        command();
        return true;
    } catch (const Failure &failure) {
        m_display.showError(failure.message());
    } catch (const std::bad_alloc &) {
        m_display.showError(QStringLiteral("Out of memory"));
    } catch (const std::exception &failure) {
        m_display.showError(QString::fromUtf8(failure.what()));
    }
    return false;
}

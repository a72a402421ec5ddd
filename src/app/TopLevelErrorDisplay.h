// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/ErrorDisplay.h"

// The message box that shows every failure no command handles itself: the message with
// a closing period where it lacks one, captioned with the application title, a stop icon
// and one OK button, modal for the whole program.
class TopLevelErrorDisplay : public ErrorDisplay
{
public:
    void showError(const QString &message) override;

    // A period is added when the last character sorts after "." (a letter, a digit,
    // "?", an accented letter), not after ".", "!", ")", a quote or a blank.
    static QString withClosingPeriod(const QString &message);
};

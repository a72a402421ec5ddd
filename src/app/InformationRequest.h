// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// --help and --version: the only options of the program's own, answered on standard
// output before any window or display is opened, so that they work without a desktop.
class InformationRequest
{
public:
    // Whether the arguments ask for either (-h, -?, --help, -v, --version).
    static bool isAsked(int argc, char **argv);

    // Writes the answer; needs a QCoreApplication. Returns the exit status, 0.
    static int answer();
};

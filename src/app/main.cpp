// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlmaveraApplication.h"
#include "InformationRequest.h"

int main(int argc, char **argv)
{
    if (InformationRequest::isAsked(argc, argv)) {
        // No display is needed for the answer: a core application, not the program's.
        QCoreApplication application(argc, argv);
        return InformationRequest::answer();
    }
    AlmaveraApplication application(argc, argv);
    return application.run();
}

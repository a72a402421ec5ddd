/*
 * Builds the application, then makes run()'s result the process exit status.
 */
#include "AlmaveraApplication.h"

int main(int argc, char **argv)
{
    AlmaveraApplication application(argc, argv);
    return application.run();
}

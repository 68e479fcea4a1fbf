/*
 * Runs the program's GoogleTest cases inside RunOffscreen and returns its result.
 */
#include "tests/support/offscreen.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    return RunOffscreen([] { return RUN_ALL_TESTS(); });
}

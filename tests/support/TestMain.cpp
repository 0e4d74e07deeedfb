// The test program's entry point. CTest passes the environment below, but the program is also
// run by hand and under a debugger: it sets the same defaults itself before any test can read
// them, so no run reaches a display, a sound card or the player's own save folder.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("BUBBLEGROVE_DATA", BUBBLEGROVE_TEST_DATA, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

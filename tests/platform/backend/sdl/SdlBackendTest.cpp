#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

using engine::SdlBackend;

TEST(SdlBackendTest, AWindowNeedsADisplayUnlessADriverIsAskedFor) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* asked;
        const char* chosen;
        bool noDisplay;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, true},  // nothing to show a window on
        {"", "", "", nullptr, true},                 // empty names count as none
        {":0", nullptr, nullptr, nullptr, false},    // X, before SDL starts
        {nullptr, "wayland-0", nullptr, "wayland", false},
        {":0", nullptr, nullptr, "x11", false},
        {":77", nullptr, nullptr, "offscreen", true},  // a dead X server: SDL fell back
        {":77", nullptr, nullptr, "dummy", true},
        {nullptr, nullptr, "dummy", "dummy", false},   // tests and scripts ask for it
        {nullptr, nullptr, "kmsdrm", nullptr, false},  // a console player names the driver
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlBackend::DisplayProblem(c.display, c.wayland, c.asked, c.chosen).empty(), !c.noDisplay)
            << (c.display ? c.display : "-") << " " << (c.chosen ? c.chosen : "-");
}

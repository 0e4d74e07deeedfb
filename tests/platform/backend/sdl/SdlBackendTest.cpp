#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/sdl/WindowPlacement.h"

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

// A window left fullscreen opens fullscreen again, unless the command line says which; it is
// kept as left when it closes. (SDL's dummy driver: a window without a display.)
TEST(SdlBackendTest, TheWindowOpensFullscreenWhereItWasLeftFullscreen) {
    const auto dir = std::filesystem::temp_directory_path() / ("sdl-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / engine::WindowPlacement::kFileName).string();
    struct Case {
        const char* kept;  // the file's line, or none
        engine::WindowMode asked;
        bool fullscreen;
    };
    const Case cases[] = {
        {nullptr, engine::WindowMode::Remembered, false},
        {"10 20 480 800", engine::WindowMode::Remembered, false},
        {"10 20 480 800 fullscreen", engine::WindowMode::Remembered, true},
        {"10 20 480 800 fullscreen", engine::WindowMode::Windowed, false},
        {"10 20 480 800", engine::WindowMode::Fullscreen, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (c.kept) std::ofstream(file) << c.kept << '\n';
        std::string whyNot;
        auto window = SdlBackend::Open(
            {.renderer = engine::RenderMode::Software, .window = c.asked, .placementFile = file}, &whyNot);
        ASSERT_TRUE(window) << whyNot;
        EXPECT_EQ(window->fullscreen(), c.fullscreen) << (c.kept ? c.kept : "no file");
    }
    std::filesystem::remove_all(dir);
}

#include "platform/backend/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/resources/SafeFile.h"

using engine::WindowPlacement;

TEST(WindowPlacementTest, TextRoundTripsAndDamageIsIgnored) {
    const WindowPlacement p{.x = -30, .y = 40, .width = 900, .height = 600};
    auto back = WindowPlacement::FromText(p.ToText() + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToText(), "-30 40 900 600");
    for (const char* bad : {"", "10 20 30", "10 20 900 600 7", "a b c d", "0 0 50 600", "0 0 900 99999",
                            "999999 0 900 600", "10 20 900.5 600", "10 20 900 600x", "\n10 20 900 600"})
        EXPECT_FALSE(WindowPlacement::FromText(bad)) << "'" << bad << "'";
    // The line's end, a Windows one included, is no field.
    for (const char* line : {"10 20 900 600\n", "10 20 900 600\r\n", "10 20 900 600 fullscreen\r\n"})
        EXPECT_EQ(WindowPlacement::FromText(line).value_or(WindowPlacement{}).width, 900) << line;
}

TEST(WindowPlacementTest, FullscreenIsSaidOnlyWhenLeftFullscreen) {
    // Windowed, the line is the four numbers the first versions wrote and read.
    EXPECT_EQ((WindowPlacement{.x = 1, .y = 2, .width = 480, .height = 800}.ToText()), "1 2 480 800");
    const auto full = WindowPlacement::FromText(
        WindowPlacement{.x = 1, .y = 2, .width = 480, .height = 800, .fullscreen = true}.ToText());
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->fullscreen);
    EXPECT_EQ(full->width, 480) << "the window fullscreen leaves for is kept too";
    const auto old = WindowPlacement::FromText("101 70 480 800\n");
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->fullscreen);
    for (const char* bad : {"1 2 480 800 full", "1 2 480 800 fullscreen 1", "1 2 fullscreen"})
        EXPECT_FALSE(WindowPlacement::FromText(bad)) << "'" << bad << "'";
}

// A window manager puts a new window's frame at the place asked for and reports the window's
// own area inside it (SDL's position): kept from that area, the window walked down by its
// title bar on every start.
TEST(WindowPlacementTest, AWindowOpensWhereItWasLeftRunAfterRun) {
    for (const WindowPlacement::Frame frame :
         {WindowPlacement::Frame{.top = 20, .left = 1, .bottom = 5, .right = 1}, WindowPlacement::Frame{}}) {
        WindowPlacement kept{.x = 101, .y = 70, .width = 480, .height = 800};
        for (int run = 0; run < 3; ++run) {
            const int areaX = kept.AreaX(frame), areaY = kept.AreaY(frame);  // the new window
            kept = *WindowPlacement::FromText(
                WindowPlacement::OfArea(areaX, areaY, kept.width, kept.height, frame).ToText());
        }
        EXPECT_EQ(kept.ToText(), "101 70 480 800") << "a title bar of " << frame.top;
    }
}

TEST(WindowPlacementTest, SavedPlacementLoadsAgain) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("window-placement-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / WindowPlacement::kFileName;
    EXPECT_FALSE(WindowPlacement::Load(file)) << "no file yet";
    ASSERT_TRUE((WindowPlacement{.x = 5, .y = 6, .width = 480, .height = 800}.Save(file)));
    auto loaded = WindowPlacement::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 480);
    // The temporary stream closes at the end of this statement, so the text is on file before Load
    // reads it.
    std::ofstream(file) << "garbage";
    EXPECT_FALSE(WindowPlacement::Load(file));
    std::filesystem::remove_all(dir);
}

TEST(WindowPlacementTest, AWindowMustBeGrabbableOnSomeScreen) {
    const std::vector<WindowPlacement::Area> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        int x, y;
        bool reachable;
    };
    // The window is 480 wide, so x = -470 leaves 10 px on screen and x = -400 leaves 80. The
    // screens end at x = 3200, so 3300 is beyond both.
    const Case cases[] = {
        {100, 100, true},   {2000, 500, true},  // on either screen
        {-470, 10, false},  {-400, 10, true},   // only a sliver left of the first, or a good piece
        {100, 1075, false}, {100, -20, true},   // title below the screens; top a little above
        {3300, 10, false},                      // where a third screen used to be
    };
    for (const Case& c : cases)
        EXPECT_EQ((WindowPlacement{.x = c.x, .y = c.y, .width = 480, .height = 800}.IsReachableOn(screens)),
                  c.reachable)
            << c.x << "," << c.y;
}

TEST(WindowPlacementTest, ARememberedSizeIsCutToTheScreenItOpensOn) {
    const std::vector<WindowPlacement::Area> screens = {{0, 0, 1280, 1024}, {1280, 0, 3840, 2160}};
    struct Case {
        WindowPlacement kept;
        int width, height;
    };
    const Case cases[] = {
        {{0, 0, 16000, 16000}, 1280, 1024},    // a damaged or foreign size
        {{100, 50, 480, 800}, 480, 800},       // fits: as it was
        {{1400, 40, 3000, 3000}, 3000, 2160},  // on the big screen, cut to its height only
        {{-200, 10, 2000, 900}, 1280, 900},    // mostly on the first screen
    };
    for (const Case& c : cases) {
        const WindowPlacement fitted = c.kept.FittedTo(screens);
        EXPECT_EQ(fitted.width, c.width) << c.kept.ToText();
        EXPECT_EQ(fitted.height, c.height) << c.kept.ToText();
        EXPECT_EQ(fitted.x, c.kept.x);
        EXPECT_EQ(fitted.y, c.kept.y);
    }
    EXPECT_EQ((WindowPlacement{0, 0, 900, 700}.FittedTo({}).width), 900) << "no screen known: as it was";
}

// On a full disk the window's place is not written, the old one stays whole, and the log says so.
TEST(WindowPlacementTest, AFailedSaveKeepsTheOldPlaceAndIsLogged) {
    const auto dir = std::filesystem::temp_directory_path() / ("window-full-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / WindowPlacement::kFileName;
    ASSERT_TRUE((WindowPlacement{.x = 5, .y = 6, .width = 480, .height = 800}.Save(file)));
    engine::SafeFile::InjectFaults({.writeError = ENOSPC});
    engine::LogCapture log;
    EXPECT_FALSE((WindowPlacement{.x = 9, .y = 9, .width = 500, .height = 700}.Save(file)));
    engine::SafeFile::ClearFaults();
    EXPECT_TRUE(log.Contains("Cannot keep the window's place: writing"))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(WindowPlacement::Load(file).value_or(WindowPlacement{}).ToText(), "5 6 480 800");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
    std::filesystem::remove_all(dir);
}

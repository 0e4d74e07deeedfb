/*
 * Checks two text parsers: one turns command-line arguments into an options struct, the other
 * turns a replay script into a list of input events. Each returns its data together with an error
 * string, and an empty error means success, so the good-input tests assert on that before they
 * read the data. The bad-input tests walk tables that pair an input with its expected message, so
 * changing a message's wording means changing its table row too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Replay.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    // Values come in both spellings, joined as in --level=7 and as the next argument as in
    // --frames 240, while switches such as --headless take none.
    auto r = ParseCommandLine({"--headless",  "--frames",     "240",      "--level=7",    "--seed",
                               "42",          "--screenshot", "a.png",    "--replay",     "r.txt",
                               "--state-out", "s.json",       "--ads",    "demo",         "--scene",
                               "HomeScene",   "--renderer",   "software", "--fullscreen", "--verbose"});
    ASSERT_EQ(r.error, "");
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 240);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.replay, "r.txt");
    EXPECT_EQ(o.stateOut, "s.json");
    EXPECT_EQ(o.ads, "demo");
    EXPECT_EQ(o.scene, "HomeScene");
    EXPECT_EQ(o.renderer, "software");
    EXPECT_EQ(o.fullscreen, true);
    EXPECT_TRUE(o.verbose);
    // --endless needs a parse of its own further down, because this command line holds --level and
    // the two are refused together.
    EXPECT_FALSE(o.endless);
    EXPECT_FALSE(ParseCommandLine({}).options.verbose);
    EXPECT_TRUE(ParseCommandLine({"--endless", "--headless"}).options.endless);
    EXPECT_EQ(ParseCommandLine({"--lang", "ru"}).options.lang, "ru");
    EXPECT_EQ(ParseCommandLine({"--lang=pt-BR"}).options.lang, "pt_BR") << "a locale name is taken too";
    // Region and encoding are both dropped here, whereas pt-BR above keeps its region and only
    // swaps the hyphen for an underscore.
    EXPECT_EQ(ParseCommandLine({"--lang", "de_AT.UTF-8"}).options.lang, "de");
    EXPECT_EQ(ParseCommandLine({}).options.lang, "") << "no --lang: the settings or the system decide";
}

TEST(CommandLineTest, RejectsOddCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Conflicting pairs appear in both orders with one wording, so the message must not depend on
    // which option came first.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames ten: is not a number"},
        {{"--frames", "-5"}, "--frames -5: is not a number"},
        {{"--level", "0"}, "--level 0: is not a number from 1 to 120"},
        {{"--level", "121"}, "--level 121:"},
        {{"--ads", "online"}, "--ads online: must be offline or demo"},
        {{"--renderer", "gpu"}, "--renderer gpu: must be software or accelerated"},
        {{"--lang", "xx"}, "--lang xx: is not a language the game speaks (en, de, fr,"},
        {{"--lang"}, "--lang needs a value"},
        {{"--headless=yes"}, "unknown option: --headless=yes"},
        {{"--endless", "--level", "3"}, "--level and --endless cannot be used together"},
        {{"--level=3", "--endless"}, "--level and --endless cannot be used together"},
        // An empty file name is no file: it was taken as no option at all.
        {{"--replay", ""}, "--replay : needs a file name"},
        {{"--state-out="}, "--state-out : needs a file name"},
        {{"--screenshot", ""}, "--screenshot : needs a file name"},
        // Neither of two contradicting or repeated options silently wins.
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot be used together"},
        {{"--fullscreen", "--windowed"}, "--windowed and --fullscreen cannot be used together"},
        {{"--level", "3", "--level=4"}, "--level is given more than once"},
        {{"--frames", "3", "--frames", "3"}, "--frames is given more than once"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        // rfind from position 0 can match only at the start, so this is a prefix test: "--level
        // 121:" passes whatever follows the colon. Each row needs at least one argument, as
        // args[0] labels the failure.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.args[0] << " gave '" << r.error << "'";
    }
}

TEST(CommandLineTest, HeadlessScreenshotWithoutFramesStopsOnItsOwn) {
    EXPECT_EQ(ParseCommandLine({"--headless", "--screenshot", "x.png"}).options.frames, 60);
    // With a window the count stays at -1, so the 60 above comes from the two options together.
    EXPECT_EQ(ParseCommandLine({"--screenshot", "x.png"}).options.frames, -1);
}

TEST(ReplayTest, ParsesEventsSkippingBlankAndCommentLines) {
    // The carriage return after 600 and the spaces before 12 must not spoil a field. Six lines
    // give four events.
    auto r = ParseReplay(
        "# aim and throw\n\n10 down 240 600\r\n  12 move 250.5 590\n14 up 250 590\n20 key escape\n");
    ASSERT_EQ(r.error, "");
    // A wrong count must stop the test, since the checks below index up to events[3].
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(r.events[0].frame, 10);
    EXPECT_EQ(r.events[0].kind, ReplayEvent::Kind::Down);
    EXPECT_FLOAT_EQ(r.events[1].x, 250.5f);
    EXPECT_EQ(r.events[2].kind, ReplayEvent::Kind::Up);
    EXPECT_EQ(r.events[3].key, "escape");
}

TEST(ReplayTest, ReportsTheFirstBadLineByNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 down 1 2\nx down 1 2\n", "line 2: bad frame number 'x'"},
        {"5 jump 1 2\n", "line 1: unknown event 'jump'"},
        {"# c\n5 down 1\n", "line 2: expected X and Y"},
        {"5 down 1 2 3\n", "line 1: unexpected '3'"},
        {"5 key delete\n", "line 1: unknown key"},
        {"0 down 1 2\n", "line 1: bad frame number '0'"},
        {"5\n", "line 1: expected FRAME and an event"},
    };
    for (auto [text, error] : cases) {
        auto r = ParseReplay(text);
        EXPECT_EQ(r.error, error) << text;
        // The first row has a good event before its bad line, and even that one must not be handed
        // back.
        EXPECT_TRUE(r.events.empty());
    }
}

}  // namespace

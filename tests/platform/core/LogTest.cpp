// The debug log: control characters come out escaped, a limit lets the first lines of a flood
// through and counts the rest, and the terminal shows informational lines only when asked.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bytes of a UTF-8 letter pass unchanged, while the control bytes tried here become \n, \t, \r
// or \x with two hex digits.
TEST(LogTest, ControlCharactersAreWrittenEscaped) {
    EXPECT_EQ(engine::Log::Printable("a\nb\tc\rd\x1b[31me\x7f"), "a\\nb\\tc\\rd\\x1b[31me\\x7f");
    EXPECT_EQ(engine::Log::Printable("Stufe \xc3\xbc"), "Stufe \xc3\xbc") << "UTF-8 text passes";
    engine::LogCapture log;
    // Write escapes the message before the line is kept, so a terminal title sequence ends up as
    // plain characters.
    engine::Log::Write("key\x1b]0;title\x07");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"key\\x1b]0;title\\x07"});
}

// A limit holds for its scope and writes its count line when it ends, so the braces decide when
// the counts appear. Of ten entries the inner limit passes three and counts seven. Its count line
// then uses up the outer limit's single line, and "after" is the one more that the outer limit
// counts.
TEST(LogTest, ALimitLetsTheFirstLinesThroughAndCountsTheRest) {
    engine::LogCapture log;
    {
        engine::LogLimit outer("outer", 1);
        {
            engine::LogLimit limit("bad entries", 3);
            for (int i = 0; i < 10; ++i) engine::Log::Write("entry " + std::to_string(i));
        }
        engine::Log::Write("after");
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"entry 0", "entry 1", "entry 2",
                                                     "bad entries: 7 more lines like these are not shown",
                                                     "outer: 1 more lines like these are not shown"}))
        << "the inner limit applies; its count line is the outer limit's one line";
    log.Clear();
    {
        engine::LogLimit limit("few", 20);
        engine::Log::Write("only one");
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"only one"}) << "no count when nothing was left out";
}

TEST(LogTest, TheTerminalShowsInformationOnlyWhenVerboseAndTheLogKeepsEveryLine) {
    // Verbosity is shared by all tests, so the value found here is put back at the end.
    const bool before = engine::Log::Verbose();
    struct Case {
        engine::LogLevel level;
        bool verbose;
        bool shown;
    };
    const Case cases[] = {
        {engine::LogLevel::Info, false, false},   {engine::LogLevel::Info, true, true},
        {engine::LogLevel::Warning, false, true}, {engine::LogLevel::Warning, true, true},
        {engine::LogLevel::Error, false, true},   {engine::LogLevel::Error, true, true},
    };
    for (const Case& c : cases) {
        engine::Log::SetVerbose(c.verbose);
        EXPECT_EQ(engine::Log::ShowsOnTerminal(c.level), c.shown)
            << "level " << static_cast<int>(c.level) << (c.verbose ? " verbose" : "");
    }
    // With verbose off an informational line stays off the terminal, yet the capture must hold it
    // beside the other two, in the order written.
    engine::Log::SetVerbose(false);
    engine::LogCapture log;
    engine::Log::Info("an ad did not load");
    engine::Log::Write("a sound is missing");
    engine::Log::Error("the state file was not written");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"an ad did not load", "a sound is missing",
                                                     "the state file was not written"}));
    engine::Log::SetVerbose(before);
}

}  // namespace

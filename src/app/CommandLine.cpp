/*
 * Turns the argument list into options or a single error message. ParseCommandLine builds one
 * table of options that take a value and one of plain flags, whose entries write straight into the
 * result. It walks the arguments from left to right and stops at the first mistake, then checks
 * the rules that join two options. Options read before an error stay set, so a caller must look at
 * the error first. UsageText is written by hand and has to be kept in step with the tables.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "platform/resources/Translation.h"
#include "scenes/BranchPairSetup.h"

namespace {

// The whole text must be a number: "12x" stops at the x and fails the end test, while an empty
// text, a leading space or plus sign, or a number too big for long long fails too.
bool ParseInteger(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    // The setters below hold references into this result, so they must not outlive the call.
    AppOptions& o = result.options;
    using Setter = std::function<std::string(const std::string&)>;  // returns an error or ""

    // Both bounds are inclusive, and assign runs only after the check, so a refused value leaves
    // the option as it was.
    auto integer = [](long long min, long long max, auto assign) {
        return Setter([=](const std::string& v) -> std::string {
            long long n = 0;
            if (!ParseInteger(v, n) || n < min || n > max)
                return "is not a number from " + std::to_string(min) + " to " + std::to_string(max);
            assign(n);
            return "";
        });
    };
    // Takes any text, even an empty one, so a scene name is not checked here.
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& v) {
            field = v;
            return std::string();
        });
    };
    // An empty name would be skipped as if the option were not given at all.
    auto file = [](std::string& field) {
        return Setter([&field](const std::string& v) -> std::string {
            if (v.empty()) return "needs a file name";
            field = v;
            return "";
        });
    };
    // The list of allowed words is copied into the setter, because the parameter is gone by the
    // time the setter runs.
    auto oneOf = [](std::string& field, std::vector<std::string> allowed) {
        return Setter([&field, allowed](const std::string& v) -> std::string {
            for (auto& a : allowed)
                if (v == a) {
                    field = v;
                    return "";
                }
            std::string list;
            for (auto& a : allowed) list += (list.empty() ? "" : " or ") + a;
            return "must be " + list;
        });
    };

    auto language = [&o](const std::string& v) -> std::string {
        if (std::optional<std::string> code = engine::Translation::Match(v)) {
            // The matched code is stored, not the text as typed, so later code sees one of the
            // known spellings.
            o.lang = *code;
            return "";
        }
        std::string list;
        for (const engine::LanguageInfo& l : engine::Translation::Languages())
            list += (list.empty() ? "" : ", ") + std::string(l.code);
        return "is not a language the game speaks (" + list + ")";
    };

    // Each setter returns an empty string on success, or the tail of an error message. The top
    // seed is the largest 32-bit unsigned number, so its cast loses nothing, and 1LL makes the
    // shift by 40 a 64-bit one.
    const std::map<std::string, Setter> valued = {
        {"--frames", integer(0, 1LL << 40, [&o](long long n) { o.frames = n; })},
        {"--level",
         integer(1, BranchPairSetup::MAXLEVEL, [&o](long long n) { o.level = static_cast<int>(n); })},
        {"--seed", integer(0, 4294967295LL, [&o](long long n) { o.seed = static_cast<unsigned>(n); })},
        {"--scene", text(o.scene)},
        {"--screenshot", file(o.screenshot)},
        {"--replay", file(o.replay)},
        {"--state-out", file(o.stateOut)},
        {"--ads", oneOf(o.ads, {"offline", "demo"})},
        {"--renderer", oneOf(o.renderer, {"software", "accelerated"})},
        {"--lang", language},
    };
    const std::map<std::string, std::function<void()>> flags = {
        {"--headless", [&o] { o.headless = true; }},
        {"--endless", [&o] { o.endless = true; }},
        {"--windowed", [&o] { o.fullscreen = false; }},
        {"--fullscreen", [&o] { o.fullscreen = true; }},
        {"--fps", [&o] { o.fps = true; }},
        {"--verbose", [&o] { o.verbose = true; }},
        {"--help", [&o] { o.help = true; }},
        {"-h", [&o] { o.help = true; }},
    };

    // An option given twice, or both window modes, is a mistake: neither one silently wins.
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so --state-out=a=b.json gives the value a=b.json. An
        // empty value, as in --scene=, still counts as given and does not take the next argument.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // A flag with a value attached fails this test and is not in the other table either, so
        // --fps=1 ends as an unknown option.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            const bool windowMode = arg == "--windowed" || arg == "--fullscreen";
            // The error needs the other mode to have been given already; the same mode twice
            // passes.
            if (windowMode && (given.contains("--windowed") || given.contains("--fullscreen")) &&
                !given.contains(arg)) {
                result.error = "--windowed and --fullscreen cannot be used together";
                return result;
            }
            // The result of the insert is not looked at, so a repeated flag is accepted: setting
            // it again changes nothing.
            given.insert(arg);
            f->second();
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            // The message quotes the argument as typed, since arg may have lost its value part.
            result.error = "unknown option: " + args[i];
            return result;
        }
        // This must come before the value is read, or the read below would run past the end of the
        // list.
        if (!inlineValue && i + 1 >= args.size()) {
            result.error = arg + " needs a value";
            return result;
        }
        if (!given.insert(arg).second) {
            result.error = arg + " is given more than once";
            return result;
        }
        // The next argument is taken whatever it looks like, so --scene --fps makes the scene name
        // "--fps". Stepping i here keeps the loop from reading the value as an option.
        std::string value = inlineValue ? *inlineValue : args[++i];
        if (std::string problem = v->second(value); !problem.empty()) {
            // For --seed x the message reads "--seed x: is not a number from 0 to 4294967295".
            result.error = arg + " " + value + ": " + problem;
            return result;
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (o.endless && o.level) {
        result.error = "--level and --endless cannot be used together";
        return result;
    }
    // A negative count means that no limit was given, so an explicit --frames 0 is kept. Without a
    // limit a headless run would have no last frame to capture; a windowed run gets no limit here.
    if (!o.screenshot.empty() && o.frames < 0 && o.headless) o.frames = 60;
    return result;
}

// The raw string is printed with its line breaks and spaces as they stand. The range of --level is
// typed out here, while the parser takes it from MAXLEVEL, so a change there needs an edit here
// too.
std::string UsageText() {
    return R"(Usage: bubblegrove [options]

A bubble-shooter puzzle game. Without options it opens a window at the loading screen.

Options:
  --level N               open the game screen at puzzle level N (1 to 120)
  --endless               open the game screen in endless mode at stage 1
  --scene NAME            start in a scene: HomeScene, LevelSelect or GameScene
  --headless              no window and no sound; fixed 1/60 s frames, as fast as possible
  --frames N              stop after N frames
  --seed S                seed every random draw (a run is then repeatable)
  --replay FILE           feed input from FILE, one event a line:
                            FRAME down X Y | FRAME move X Y | FRAME up X Y | FRAME key escape
                            FRAME pad a | FRAME focus-lost
                          X and Y are design pixels from the top left of the 480 x 800 screen;
                          blank lines and lines starting with # are ignored
  --state-out FILE        write the game's state as one JSON object when the run ends
  --screenshot FILE       render the last frame offscreen and write it as a PNG
                          (headless runs without --frames stop after 60 frames)
  --ads offline|demo      advertising: offline (loads fail, the default) or demo house ads
  --renderer software|accelerated
                          the window's renderer (default: software unless a GPU exists)
  --windowed, --fullscreen
                          window mode (by default as it was left, at first windowed)
  --fps                   show the frame rate in a corner (F3 shows or hides it)
  --verbose               print informational log lines too, not only warnings and errors
                          (as BUBBLEGROVE_VERBOSE=1 does)
  --lang CODE             speak this language for the run instead of the settings' or the
                          system's: en, de, fr, es, it, pt_BR, nl, pl, ru, uk, tr or el
  --help                  show this text

Keys: left/right arrows aim (Shift: fine), space or enter throws, tab swaps, Escape pauses or
goes back, F11 or Alt+Enter toggles fullscreen. Gamepad: stick or d-pad aims, A throws, X or Y
swaps, B or Back goes back, Start pauses.
Exit codes: 0 done, 1 no window or the screenshot or state file not written,
2 bad command line or replay file.
)";
}

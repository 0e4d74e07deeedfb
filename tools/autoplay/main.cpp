// autoplay: plays puzzle levels headless through the real game and reports how they went,
// to check that levels can be won within their shots and to set their star scores.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "GameRunner.h"
#include "level/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

namespace {

// Covers three outcomes: a level or endless run under --min-wins, a soak that went wrong, and a
// stuck level game under --strict.
constexpr int EXIT_BELOW_BAR = 1;
constexpr int EXIT_USAGE = 2;
// The usage text and a message in ParseArgs spell out 120 themselves, so they have to change with
// this value.
constexpr int LAST_LEVEL = 120;

struct Options {
    std::vector<int> levels;
    int seeds = 5;
    int firstSeed = 1;
    float noise = 0;
    float step = 0.5f;
    bool verbose = false;
    // The default of -1 sets no bar, since a count of wins or stages is never below 0.
    int minWins = -1;    ///< fail (exit 1) when a level is won fewer times
    bool games = false;  ///< a line per game as well as the level's summary
    bool endless = false;
    bool model = false;                 ///< model games (no scene): the rules and the bot alone
    // 60 * 60 * 20 is 72000, a number the usage text repeats. Level games do not read this field.
    long long frames = 60LL * 60 * 20;  ///< endless: game frames to play (20 minutes)
    // 0 stands for "no soak"; ParseArgs accepts only 1 or more, so the two cannot be confused.
    long long randomThrows = 0;         ///< > 0: the random-throw soak over this many frames
    bool strict = false;                ///< fail (exit 1) on a game that never ended
    std::string replayOut;              ///< one level, one seed: its touches as a replay file
};

const char* const USAGE =
    "usage: autoplay --level N | --levels A-B[,C,D-E...] | --endless [--frames N] [--seeds K]\n"
    "                [--first-seed S] [--noise DEG] [--step DEG] [--min-wins W] [--strict]\n"
    "                [--games] [--model] [--verbose] [--replay-out FILE]\n"
    "       autoplay --levels ... --random-throws FRAMES [--seeds K] [--first-seed S]\n"
    "  Plays each level K times headless (seeds S, S+1, ...) and reports wins, shots left,\n"
    "  scores, stars and frames. --noise adds a random aim error of up to DEG degrees and\n"
    "  picks among the three best moves, like a first-time player. --min-wins makes the\n"
    "  exit status 1 when a level is won fewer than W times (with --endless: when a game\n"
    "  completes fewer than W stages), --strict when a game never ends. --games also prints\n"
    "  one line per game: game LEVEL SEED won|lost|stuck SHOTS-LEFT SCORE. --endless plays an\n"
    "  endless game per seed for N frames (default 72000, 20 minutes of game time) and reports\n"
    "  the stages completed, the score, the shots, each stage's time in game seconds and how\n"
    "  it ended. --model plays on the rules alone (no scene): a level's games or, with\n"
    "  --endless, endless games with their rows and drift.\n"
    "  --random-throws is a soak: each level and seed plays FRAMES frames of throws at random\n"
    "  angles, restarting the level whenever a game ends.\n"
    "  --replay-out writes the touches of one game (one --level, --seeds 1) as a replay file\n"
    "  for the game's --replay, with the frames it took on its last line as a comment.\n";

int Usage(const std::string& message) {
    std::fprintf(stderr, "autoplay: %s\n%s", message.c_str(), USAGE);
    return EXIT_USAGE;
}

// The whole text has to be the number: "12x", "", " 5" and "+5" all fail, as does a value too
// large for T. For floats "nan" and "inf" do parse, and it is the range checks in ParseArgs that
// turn them away.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first dash, so "4-9" gives 4 and 9, while "-5" and "3-" fail on their empty half.
// The order of the two numbers is left to ParseLevels to check.
bool ParseRange(const std::string& text, int& first, int& last) {
    const auto dash = text.find('-');
    // A single number is parsed twice, so that "7" comes back as the range 7 to 7.
    if (dash == std::string::npos) return ParseNumber(text, first) && ParseNumber(text, last = first);
    return ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last);
}

// "3", "1-10" or a comma list of these; levels run from 1 to 120.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
    // With "1-3,7" (size 5) the items are "1-3" at 0 and "7" at 4, then start becomes 6 and the
    // loop ends. The <= matters: for "3," start equals the size once more, and the empty last item
    // is refused instead of being passed over.
    for (std::size_t start = 0; start <= text.size();) {
        // Without a further comma find returns npos, the largest size_t, so min picks the end of
        // the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int first = 0, last = 0;
        if (!ParseRange(text.substr(start, comma - start), first, last) || first < 1 || last > LAST_LEVEL ||
            first > last)
            return false;
        // Levels are appended, so repeated --level options add up and a level named twice is
        // played twice. If a later item fails, the earlier ones stay in the vector; the caller
        // must drop it on false.
        for (int level = first; level <= last; ++level) levels.push_back(level);
        start = comma + 1;
    }
    return !levels.empty();
}

// Returns an empty string when the line was read, else what is wrong with it.
std::string ParseArgs(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--verbose" || a == "--games" || a == "--endless" || a == "--strict" || a == "--model") {
            (a == "--verbose"   ? o.verbose
             : a == "--games"   ? o.games
             : a == "--model"   ? o.model
             : a == "--endless" ? o.endless
                                : o.strict) = true;
            continue;
        }
        // "help" travels in the place of an error message and main tells it apart by its exact
        // text, so no real message may read just "help".
        if (a == "--help" || a == "-h") return "help";
        static const char* const valued[] = {"--level",         "--levels",    "--seeds",    "--first-seed",
                                             "--noise",         "--step",      "--min-wins", "--frames",
                                             "--random-throws", "--replay-out"};
        // Looked up before the value is fetched, so an unknown last argument is reported as
        // unknown and not as lacking a value.
        if (std::find(std::begin(valued), std::end(valued), a) == std::end(valued))
            return "unknown argument " + a;
        if (i + 1 >= args.size()) return a + " needs a value";
        // Takes the next argument whatever it looks like: in "--seeds --games" the value is
        // "--games", which then fails as a number.
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--level" || a == "--levels")
            ok = ParseLevels(v, o.levels);
        else if (a == "--random-throws")
            ok = ParseNumber(v, o.randomThrows) && o.randomThrows >= 1;
        else if (a == "--seeds")
            ok = ParseNumber(v, o.seeds) && o.seeds >= 1;
        else if (a == "--first-seed")
            ok = ParseNumber(v, o.firstSeed) && o.firstSeed >= 0;
        else if (a == "--noise")
            ok = ParseNumber(v, o.noise) && o.noise >= 0 && o.noise <= 45;
        else if (a == "--step")
            ok = ParseNumber(v, o.step) && o.step >= 0.05f && o.step <= 10;
        else if (a == "--min-wins")
            ok = ParseNumber(v, o.minWins) && o.minWins >= 0;
        else if (a == "--frames")
            ok = ParseNumber(v, o.frames) && o.frames >= 1;
        else if (a == "--replay-out")
            ok = !(o.replayOut = v).empty();
        if (!ok) return "bad value for " + a + ": " + v;
    }
    // Checks across options wait until the loop is done, since options may come in any order.
    // ReportLevel writes the file after each game, so a second game would overwrite the first
    // one's replay.
    if (!o.replayOut.empty() &&
        (o.endless || o.model || o.levels.size() != 1 || o.seeds != 1 || o.randomThrows > 0))
        return "--replay-out writes the replay of one game in the game: one --level and --seeds 1";
    if (o.model && o.randomThrows > 0) return "--model plays no soak";
    // Endless play is settled before the check for missing levels, and it insists on an empty
    // list, so main's level loop then has nothing to do.
    if (o.endless) return o.levels.empty() ? "" : "--endless plays no level";
    if (o.levels.empty()) return "--level or --levels is needed (levels run from 1 to 120)";
    return {};
}

// Nearest rank on a sorted copy: p * size rounded up, counted from 1. Five values at 0.5 give
// ceil(2.5) = 3, the third smallest; four values give rank 2, the lower of the middle pair. An
// empty list gives 0, which is what a level without a win shows for shots and score.
int Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    // p = 0 gives rank 0, which the clamp lifts to 1, the minimum; without it the index would wrap
    // below zero.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

/// The random-throw soak of one level over the seeds; false when a run went wrong.
bool SoakReport(int level, const Options& o) {
    bool fine = true;
    for (int s = 0; s < o.seeds; ++s) {
        const auto seed = static_cast<std::uint32_t>(o.firstSeed + s);
        const SoakResult r = SoakLevel(level, seed, o.randomThrows);
        std::printf("level %2d seed %u: %lld frames of random throws, %d games ended, %d throws%s%s\n", level,
                    seed, o.randomThrows, r.games, r.throws, r.note.empty() ? "" : ": ", r.note.c_str());
        std::fflush(stdout);
        // A run without a single throw has tested nothing, so it counts as failed even with an
        // empty note. The remaining seeds are still played.
        if (!r.note.empty() || r.throws == 0) fine = false;
    }
    return fine;
}

/// Plays one level over the seeds and prints its line; returns the wins (and counts the games
/// that never ended).
int ReportLevel(int level, const Options& o, int& stuckGames) {
    // Shots left and scores are gathered from won games only, while frames takes in every game, so
    // the medians in one line can rest on different numbers of games.
    std::vector<int> shotsLeft, scores, frames;
    int wins = 0, losses = 0, stuck = 0, mispredicted = 0, thrown = 0;
    // Indexed by star count. Slot 0 takes wins without a star and is not printed, so the three
    // printed counts can add up to less than the wins.
    int stars[4] = {};
    for (int s = 0; s < o.seeds; ++s) {
        // The frame limit keeps its RunOptions default of 60 * 60 * 15 = 54000, as --frames
        // applies to endless games only.
        const RunOptions run{.level = level,
                             .seed = static_cast<std::uint32_t>(o.firstSeed + s),
                             .noiseDegrees = o.noise,
                             .stepDegrees = o.step,
                             .verbose = o.verbose};
        if (o.verbose) std::fprintf(stderr, "--- level %d, seed %u\n", level, run.seed);
        const RunResult r = o.model ? PlayModelLevel(run) : PlayLevel(run);
        // ParseArgs has made sure that this is the only game of the run and that it is played in
        // the scene.
        if (!o.replayOut.empty()) {
            std::string error;
            const std::string text = r.replay + "# frames " + std::to_string(r.frames) + "\n";
            if (!engine::SafeFile::Write(o.replayOut, text, error))
                std::fprintf(stderr, "autoplay: %s\n", error.c_str());
        }
        mispredicted += r.mispredicted;
        thrown += r.shotsThrown;
        frames.push_back(static_cast<int>(r.frames));
        switch (r.end) {
            case RunResult::End::Won:
                ++wins;
                shotsLeft.push_back(r.shotsLeft);
                scores.push_back(r.score);
                // The clamp keeps the index inside the four slots whatever star count comes back.
                ++stars[std::clamp(r.stars, 0, 3)];
                break;
            case RunResult::End::Lost:
                ++losses;
                break;
            case RunResult::End::Stuck:
                ++stuck;
                break;
        }
        if (o.games) {
            // Indexed by the value of RunResult::End, so the order must stay Won, Lost, Stuck.
            static const char* const ends[] = {"won", "lost", "stuck"};
            std::printf("game %d %u %s %d %d\n", level, run.seed, ends[static_cast<int>(r.end)],
                        r.end == RunResult::End::Won ? r.shotsLeft : 0, r.score);
        }
        // Notes go to stderr, which keeps the result lines on stdout easy to read by a script.
        if (!r.note.empty()) std::fprintf(stderr, "level %d seed %u: %s\n", level, run.seed, r.note.c_str());
    }
    // Added to, not set: main passes the same counter for every level and looks at the sum for
    // --strict.
    stuckGames += stuck;
    std::printf(
        "level %2d %s: won %d/%d lost %d stuck %d | shots left min %d med %d | score min %d med %d p80 %d "
        "max %d | "
        "stars 1:%d 2:%d 3:%d | frames med %d max %d | off-plan %d/%d\n",
        level, o.noise > 0 ? "noisy" : "clean", wins, o.seeds, losses, stuck, Percentile(shotsLeft, 0),
        Percentile(shotsLeft, 0.5), Percentile(scores, 0), Percentile(scores, 0.5), Percentile(scores, 0.8),
        Percentile(scores, 1), stars[1], stars[2], stars[3], Percentile(frames, 0.5), Percentile(frames, 1),
        mispredicted, thrown);
    std::fflush(stdout);
    return wins;
}

// Whole seconds with a space between: 61.4 and 75.8 become "61 76". No stages give "-", so the
// brackets in the report are never empty.
std::string Seconds(const std::vector<double>& values) {
    std::string text;
    for (const double v : values) {
        char item[32];
        std::snprintf(item, sizeof item, "%s%.0f", text.empty() ? "" : " ", v);
        text += item;
    }
    return text.empty() ? "-" : text;
}

/// Plays an endless game per seed, prints a line for each and a summary; returns the stages
/// completed in the worst game.
int ReportEndless(const Options& o) {
    // stageOne gets an entry only from games that completed a stage, so its size is the "reached"
    // count in the summary and its median leaves the other games out.
    std::vector<int> stages, stageOne, scores;
    int lost = 0;
    for (int s = 0; s < o.seeds; ++s) {
        const RunOptions run{.endless = true,
                             .seed = static_cast<std::uint32_t>(o.firstSeed + s),
                             .noiseDegrees = o.noise,
                             .stepDegrees = o.step,
                             .verbose = o.verbose,
                             .frameLimit = o.frames};
        if (o.verbose) std::fprintf(stderr, "--- endless, seed %u\n", run.seed);
        const RunResult r = o.model ? PlayModelEndless(run) : PlayLevel(run);
        const bool wasLost = r.end == RunResult::End::Lost;
        lost += wasLost ? 1 : 0;
        stages.push_back(r.stages);
        scores.push_back(r.score);
        // The cast drops the fraction where Seconds rounds, so 61.9 counts as 61 here but prints
        // as 62 in the game's own line.
        if (!r.stageSeconds.empty()) stageOne.push_back(static_cast<int>(r.stageSeconds.front()));
        std::printf(
            "endless %s seed %u: stages %d, score %d, shots %d, stage seconds [%s], %s at %.0f s (frame "
            "%lld), "
            "off-plan %d",
            o.noise > 0 ? "noisy" : "clean", run.seed, r.stages, r.score, r.shotsThrown,
            Seconds(r.stageSeconds).c_str(), wasLost ? "lost" : r.note.c_str(),
            static_cast<double>(r.frames) / 60.0, r.frames, r.mispredicted);
        // A model game has no scene to measure.
        if (!o.model)
            std::printf(" | frame %lld: %d objects, %d on the board, %ld KiB; frame %lld: %d, %d, %ld KiB",
                        r.early.frame, r.early.objects, r.early.boardBubbles, r.early.residentKiB,
                        r.late.frame, r.late.objects, r.late.boardBubbles, r.late.residentKiB);
        // The line is ended here because the footprint part before it is left out for model games.
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf(
        "endless %s: %d games, lost %d | stages min %d med %d max %d | stage 1 seconds med %d (%zu reached) "
        "| "
        "score med %d\n",
        o.noise > 0 ? "noisy" : "clean", o.seeds, lost, Percentile(stages, 0), Percentile(stages, 0.5),
        Percentile(stages, 1), Percentile(stageOne, 0.5), stageOne.size(), Percentile(scores, 0.5));
    // The minimum is returned so that --min-wins holds for every seed, not just for the typical
    // game.
    return Percentile(stages, 0);
}

// The save file of the bot's games goes to a folder of its own, never the player's.
std::filesystem::path UseScratchDataFolder() {
    // A variable that is set but empty counts as unset. The empty path returned here tells main
    // that there is no folder to delete.
    if (const char* env = std::getenv("BUBBLEGROVE_DATA"); env && *env) return {};
    // The process id keeps runs that go on at the same time out of each other's save files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bubblegrove-autoplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Device::SetPersistentDataPath(folder);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const std::string error = ParseArgs(std::vector<std::string>(argv + 1, argv + argc), options);
    // Both early exits come before the scratch folder is made, so they leave nothing to clean up.
    // Help asked for goes to stdout with status 0, a bad line to stderr with status 2.
    if (error == "help") {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (!error.empty()) return Usage(error);

    // The built-in asset path is only a fallback for when the environment names none.
    if (const char* env = std::getenv("BUBBLEGROVE_ASSETS"); !env || !*env)
        engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    // Has to run before the first game, so that no save lands in the player's folder.
    const std::filesystem::path scratch = UseScratchDataFolder();
    // The game's own log lines (ads offline and the like) would drown the report.
    if (!options.verbose) engine::Log::SetSink([](std::string_view) {});

    bool belowBar = false;
    int stuckGames = 0;
    if (options.endless) belowBar = ReportEndless(options) < options.minWins;
    // A level under the bar only sets the flag; the levels after it are still played and reported.
    for (int level : options.levels) {
        if (options.randomThrows > 0) {
            if (!SoakReport(level, options)) belowBar = true;
        } else if (ReportLevel(level, options, stuckGames) < options.minWins) {
            belowBar = true;
        }
    }
    // Only ReportLevel adds to this count, so --strict does not affect soaks or endless games,
    // which may well end at their frame limit.
    if (options.strict && stuckGames > 0) belowBar = true;

    // Only a folder made by this run is removed, never one chosen through the environment.
    if (!scratch.empty()) {
        // With an error code remove_all reports a failure without throwing, so a failed clean-up
        // does not change the exit status.
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return belowBar ? EXIT_BELOW_BAR : 0;
}

/*
 * Plays a level many times with bots of differing aim error and turns the results into win counts,
 * medians, a proposed stock and star scores. RunCheck plays each player and seed twice, at the
 * level's own stock and at a generous one, with workers drawing game numbers from a shared
 * counter. The first half fills the player figures; the second goes to ProposeShots, whose answer
 * ProposeStars then needs. BackgroundCheck runs all this on its own thread and announces the
 * finished report through an atomic flag.
 */
#include "play/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/GlobalData.h"
#include "play/Bot.h"
#include "play/Score.h"

namespace play {

namespace {

// Stands for the need of a lost game, so that in a sorted list the lost games gather at the end.
constexpr int INFINITE = std::numeric_limits<int>::max();
constexpr int STAR_STEP = 50;

int Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // The tools take int(statistics.median(...)): the mean of the middle two, truncated.
    return n % 2 == 1 ? v[n / 2] : static_cast<int>((static_cast<double>(v[n / 2 - 1]) + v[n / 2]) / 2);
}

// Rounds down to a multiple of 50 but not below 50: 1234 gives 1200, 30 gives 50.
int RoundDown(long long value) {
    return static_cast<int>(std::max<long long>(STAR_STEP, value / STAR_STEP * STAR_STEP));
}

// Nearest-rank percentile: with 7 values and p = 0.8 the rank is ceil(5.6) = 6, the sixth
// smallest. The list must not be empty.
int Percentile(std::vector<int> v, double p) {
    std::sort(v.begin(), v.end());
    const int n = static_cast<int>(v.size());
    const int rank = std::clamp(static_cast<int>(std::ceil(p * n)), 1, n);
    return v[static_cast<std::size_t>(rank - 1)];
}

long long Bonus(int left) {
    return score::VictoryBonus(left, GlobalData::PointReward);
}

// The smallest stock each game is still played with as it was: one more than it used.
std::vector<int> Needed(const std::vector<CheckGame>& games, int stock) {
    std::vector<int> out;
    out.reserve(games.size());
    for (const CheckGame& g : games) out.push_back(g.won ? stock - g.shotsLeft + 1 : INFINITE);
    std::sort(out.begin(), out.end());
    return out;
}

CheckGame PlayOne(const LevelSetup& level, float noise, std::uint32_t seed) {
    bot::Bot bot({.stepDegrees = 0.5f, .noiseDegrees = noise, .seed = seed});
    const GameResult r = PlayLevel(level, bot, seed);
    return {.won = r.won, .shotsLeft = r.won ? r.shotsLeft : 0, .score = r.won ? r.score : 0};
}

}  // namespace

int ProposeShots(const std::array<std::vector<CheckGame>, 3>& games, int stock, double targetRate) {
    const std::vector<int> clean = Needed(games[0], stock);
    const std::vector<int> noisy = Needed(games[1], stock);
    if (clean.empty()) return 0;
    std::vector<int> finite;
    for (const int v : noisy)
        if (v != INFINITE) finite.push_back(v);
    long long shots = 0;
    // Without a win by the 2-degree player, the clean player's greatest need plus a quarter is
    // used; a single lost clean game makes that need INFINITE and ends the proposal.
    if (finite.empty()) {
        if (clean.back() == INFINITE) return 0;
        shots = static_cast<long long>(std::ceil(clean.back() * 1.25));
    } else if (targetRate >= 1.0) {
        shots = finite.back() + 4LL;
    } else {
        // At a rate of 0.75 and 40 games the index is 29, the thirtieth smallest need. Lost games
        // count among the 40, so the index can fall on one; the greatest need of a won game is
        // then taken.
        const int at =
            std::max(0, static_cast<int>(std::ceil(targetRate * static_cast<double>(noisy.size()))) - 1);
        shots = noisy[static_cast<std::size_t>(at)];
        if (shots == INFINITE) shots = finite.back();
    }
    // The clean player must win 39 of 40: it may miss one game in forty at most.
    const int n = static_cast<int>(clean.size());
    // With 40 games the index is 38, which passes over one game; with 39 it is the last. A lost
    // game at that index makes shots INFINITE, and the result is 0.
    shots = std::max<long long>(shots, clean[static_cast<std::size_t>(std::max(0, n - 1 - n / 40))]);
    if (shots >= INFINITE) return 0;
    return std::max(1, static_cast<int>(shots));
}

std::array<int, 3> ProposeStars(const std::array<std::vector<CheckGame>, 3>& games, int stock, int shots) {
    // Each game as it ends with `shots`: won when that holds one more shot than it used.
    std::array<std::vector<int>, 3> wins;
    std::vector<int> all;
    for (std::size_t p = 0; p < games.size(); ++p)
        for (const CheckGame& g : games[p]) {
            const int used = stock - g.shotsLeft;
            if (!g.won || used + 1 > shots) continue;
            // The bonus for leftover shots is exchanged: a game that used 120 of 150 gives up
            // Bonus(30) and gets Bonus(5) at a stock of 125.
            const long long score = g.score - Bonus(g.shotsLeft) + Bonus(shots - used);
            wins[p].push_back(static_cast<int>(score));
            all.push_back(static_cast<int>(score));
        }
    if (all.empty()) return {};
    // One star just below the lowest win, two at the 2-degree player's median, three at the
    // clean player's 80th percentile.
    const int one = RoundDown(static_cast<long long>(*std::min_element(all.begin(), all.end()) * 0.9));
    int two = wins[1].empty() ? one + STAR_STEP : RoundDown(Median(wins[1]));
    int three = wins[0].empty() ? two + STAR_STEP : RoundDown(Percentile(wins[0], 0.8));
    two = std::max(two, one + STAR_STEP);
    three = std::max(three, two + STAR_STEP);
    return {one, two, three};
}

int CheckGames(const CheckOptions& options) {
    return 2 * static_cast<int>(CHECK_NOISE.size()) * options.seeds;
}

CheckReport RunCheck(const LevelSetup& level, const CheckOptions& options, std::atomic<int>* done,
                     const std::atomic<bool>* cancel) {
    GlobalData::LoadLevelData();
    LevelSetup generous = level;
    generous.shots = options.generousShots;
    const int players = static_cast<int>(CHECK_NOISE.size());
    const int perPass = players * options.seeds;
    // Game i: pass i / perPass (the level's own stock, then the generous one), player, seed.
    std::vector<CheckGame> results(static_cast<std::size_t>(2 * perPass));
    std::atomic<int> next{0};
    auto work = [&] {
        // Each number is handed out once, so no two workers write the same slot and results needs
        // no lock. With 40 seeds, i = 165 is in the generous pass with inPass 45: the 2-degree
        // player, seed firstSeed + 5.
        for (int i = next++; i < 2 * perPass; i = next++) {
            // Slots not played after a cancel stay as default losses, and the report is still
            // built from them.
            if (cancel && cancel->load()) return;
            const int inPass = i % perPass;
            const float noise = CHECK_NOISE[static_cast<std::size_t>(inPass / options.seeds)];
            const auto seed = options.firstSeed + static_cast<std::uint32_t>(inPass % options.seeds);
            results[static_cast<std::size_t>(i)] = PlayOne(i < perPass ? level : generous, noise, seed);
            if (done) ++*done;
        }
    };
    std::vector<std::thread> workers;
    // The calling thread works too, so threads = 2 starts only one more.
    for (int t = 1; t < std::max(1, options.threads); ++t) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();

    CheckReport report;
    std::array<std::vector<CheckGame>, 3> big;
    for (int p = 0; p < players; ++p) {
        PlayerFigures& f = report.players[static_cast<std::size_t>(p)];
        std::vector<int> used, left;
        for (int s = 0; s < options.seeds; ++s) {
            const CheckGame& own =
                results[static_cast<std::size_t>(p) * static_cast<std::size_t>(options.seeds) +
                        static_cast<std::size_t>(s)];
            big[static_cast<std::size_t>(p)].push_back(
                results[static_cast<std::size_t>(perPass) +
                        static_cast<std::size_t>(p) * static_cast<std::size_t>(options.seeds) +
                        static_cast<std::size_t>(s)]);
            ++f.games;
            if (!own.won) continue;
            ++f.wins;
            left.push_back(own.shotsLeft);
            used.push_back(level.shots - own.shotsLeft);
        }
        f.medianShotsUsed = Median(used);
        f.medianShotsLeft = Median(left);
    }
    report.unwinnable =
        std::none_of(big[0].begin(), big[0].end(), [](const CheckGame& g) { return g.won; }) &&
        report.players[0].wins == 0;
    report.proposedShots = ProposeShots(big, options.generousShots, options.targetRate);
    if (report.proposedShots > 0)
        report.proposedStars = ProposeStars(big, options.generousShots, report.proposedShots);
    return report;
}

BackgroundCheck::BackgroundCheck(LevelSetup level, CheckOptions options) : total_(CheckGames(options)) {
    // The tables the rules read are loaded here, on the game's thread, before any worker reads them.
    GlobalData::LoadLevelData();
    thread_ = std::thread([this, level = std::move(level), options] {
        report_ = RunCheck(level, options, &done_, &cancel_);
        // Set last, so a caller that sees Done() reads a complete report.
        finished_ = true;
    });
}

BackgroundCheck::~BackgroundCheck() {
    // The thread writes to this object's members, so it must end before they are destroyed. The
    // flag is checked between games, so games already running are played out first.
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

// Reaches 1 when the last game ends, slightly before Done(), as the report is still to be worked
// out.
float BackgroundCheck::Progress() const {
    return std::min(1.0f, static_cast<float>(done_.load()) / static_cast<float>(total_));
}

}  // namespace play

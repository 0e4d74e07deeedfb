// Whole games on the model alone (the rules and the bot, no scene): a game of each level of
// chapter 1 and of the tallest fields, and five minutes of an endless game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "level/GlobalData.h"
#include "platform/resources/Resources.h"
#include "play/Bot.h"
#include "play/Game.h"

namespace {

const play::LevelSetup& Setup(int level) {
    static std::map<int, play::LevelSetup> setups;
    auto it = setups.find(level);
    if (it != setups.end()) return it->second;
    engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    GlobalData::LoadLevelData();
    return setups.emplace(level, play::LoadLevelSetup(level)).first->second;
}

// One game a level in turn over the range, the seed turning each lap.
void BM_ModelGame(benchmark::State& state) {
    const int first = static_cast<int>(state.range(0)), last = static_cast<int>(state.range(1));
    for (int l = first; l <= last; ++l) Setup(l);
    int level = first;
    std::uint32_t seed = 1;
    int wins = 0, games = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        play::bot::Bot bot({.seed = seed});
        const play::GameResult result = play::PlayLevel(Setup(level), bot, seed);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(result.score);
        wins += result.won ? 1 : 0;
        ++games;
        if (++level > last) {
            level = first;
            ++seed;
        }
    }
    state.counters["won"] = games > 0 ? static_cast<double>(wins) / games : 0;
    // The median game: the tall fields of a chapter take far longer than its short ones.
    if (!ms.empty()) {
        std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
    }
}
BENCHMARK(BM_ModelGame)->Args({1, 20})->Name("BM_ModelGame/chapter1")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelGame)->Args({101, 120})->Name("BM_ModelGame/chapter6")->Unit(benchmark::kMillisecond);

// Five minutes of endless play (18,000 frames of the rules, the clean bot throwing as soon as it
// can), the seed turning each game.
void BM_ModelEndless(benchmark::State& state) {
    Setup(1);  // the tables
    std::uint32_t seed = 1;
    int stages = 0, games = 0;
    for (auto _ : state) {
        play::bot::Bot bot({.seed = seed});
        const play::GameResult result = play::PlayEndless(bot, seed++, 60 * 60 * 5);
        benchmark::DoNotOptimize(result.score);
        stages += result.stages;
        ++games;
    }
    state.counters["stages"] = games > 0 ? static_cast<double>(stages) / games : 0;
}
BENCHMARK(BM_ModelEndless)->Name("BM_ModelGame/endless5min")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

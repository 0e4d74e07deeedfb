// The text grid reader over a full-size level, and the save text of every progress record.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "level/MapData.h"
#include "level/MyUtilities.h"
#include "persistence/PrefsSerializer.h"
#include "persistence/ProgressKeys.h"

namespace {

// The fixed seed gives the same text on every run, so timings can be compared. Cells hold 0 to 10,
// which mixes one-digit and two-digit numbers.
std::string LevelText(int rows) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> kind(0, 10);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < MapData::LEVEL_FILE_WIDTH; ++c) {
            // The tab goes before each cell but the first, so a row has no trailing tab.
            if (c > 0) text += '\t';
            text += std::to_string(kind(random));
        }
        text += "\r\n";
    }
    return text;
}

// Each level gets three records, one bool and two 32-bit integers, so both value types go through
// the serializer and the parser.
Utilities::PrefsTable EveryRecord() {
    Utilities::PrefsTable table;
    for (int n = ProgressKeys::FIRST_LEVEL; n <= ProgressKeys::LAST_LEVEL; ++n) {
        table.emplace(ProgressKeys::LevelUnlockedKey(n),
                      Utilities::PrefsValue(std::in_place_type<bool>, true));
        table.emplace(ProgressKeys::LevelStarKey(n),
                      Utilities::PrefsValue(std::in_place_type<std::int32_t>, 3));
        table.emplace(ProgressKeys::LevelHighScoreKey(n),
                      Utilities::PrefsValue(std::in_place_type<std::int32_t>, 123456));
    }
    return table;
}

void BM_ParseLevel(benchmark::State& state) {
    const std::string text = LevelText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new map each round keeps one load from reusing what the last one left.
        MapData map;
        map.LoadGrid(MyUtilities::ParseText(text, MapData::LEVEL_FILE_WIDTH));
        benchmark::DoNotOptimize(map.BubbleData.data());
    }
    // Reporting bytes gives a throughput that can be compared between the 20-row and 60-row cases.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevel)->Arg(20)->Arg(60);

void BM_SerializeEveryRecord(benchmark::State& state) {
    const Utilities::PrefsTable table = EveryRecord();
    for (auto _ : state) benchmark::DoNotOptimize(Utilities::PrefsSerializer::Serialize(table));
}
BENCHMARK(BM_SerializeEveryRecord);

void BM_ParseEveryRecord(benchmark::State& state) {
    const std::string text = Utilities::PrefsSerializer::Serialize(EveryRecord());
    for (auto _ : state) {
        // Parsing starts from an empty table each round, so every record is inserted and none
        // merely overwritten.
        Utilities::PrefsTable table;
        Utilities::PrefsSerializer::Parse(text, table);
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_ParseEveryRecord);

}  // namespace

BENCHMARK_MAIN();

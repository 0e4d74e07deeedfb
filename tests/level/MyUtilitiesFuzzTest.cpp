// Random texts through the grid reader and the level record: they must never crash (this also
// runs under the sanitizer preset) and the grid's shape must follow the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "level/MapData.h"
#include "level/MyUtilities.h"
#include "platform/core/Log.h"

namespace {

// Bytes biased towards what the reader treats specially, so the cases reach its branches.
std::string RandomText(std::mt19937& random, std::size_t maxLength) {
    static const std::string special = "\t\t\t\r\n0123456789-+ x";
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, special.size() - 1);
    std::string text(length(random), '\0');
    for (char& c : text) c = byte(random) < 200 ? special[pick(random)] : static_cast<char>(byte(random));
    return text;
}

TEST(MyUtilitiesFuzzTest, RandomTextNeverBreaksTheReader) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> width(-2, 25);
    engine::LogCapture quiet;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = RandomText(random, 600);
        const int w = width(random);
        const IntGrid grid = MyUtilities::ParseText(text, w);
        const auto breaks = static_cast<int>(
            std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
        ASSERT_LE(grid.rows(), breaks + 1) << "case " << i;
        ASSERT_EQ(grid.cols(), std::max(w, 0)) << "case " << i;

        MapData map;
        map.LoadGrid(MyUtilities::ParseText(text, MapData::LEVEL_FILE_WIDTH));
        ASSERT_LE(map.BubbleData.size(), static_cast<std::size_t>(map.MapSizeY) * 11) << "case " << i;
        for (const MapData::Entry& entry : map.BubbleData) {
            ASSERT_GE(entry.x, 0);
            ASSERT_LE(entry.x, map.CheckLeftDisplacement(entry.y) ? 10 : 9);
            ASSERT_LE(entry.y, 0);
            ASSERT_GT(entry.y, -map.MapSizeY);
        }
        quiet.Clear();
    }
}

}  // namespace

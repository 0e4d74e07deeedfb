// levelcheck: reads a MapData folder the way the game does and lists what is wrong with it,
// by the rules the level editor checks a made level by (play::CheckLevel).
//
//   levelcheck [--levels N] DIR          every problem of DIR's levels 1 to N (default 120)
//   levelcheck --entries FILE            the map record the game reads from one level file
//   levelcheck --rules [--levels N] DIR  the stock and victory rules the level tools count by
//
// The check prints one problem a line ("level 5: cell (3, -2): Unknown bubble code 16") and
// exits 1 when it found any, 0 when the folder is sound, 2 on a bad command line. `--entries`
// prints "start-with-left 0|1" and then "x y kind" for each bubble, in the record's order.
// `--rules` prints "extra-shots LEVEL N" (the shots levels 1 to N start with beyond their table
// row) and "victory-bonus LEFT POINTS" (what a victory with LEFT shots left pays, 0 to
// MAX_LEFT, by DIR's score table) and "colour CODE COLOUR" (the colour a cell of each kind
// code shows), so that measure.py and make_docs.py count by the game's own rules.
// tools/levels/mapcheck.py runs it for make_levels.py, measure.py and the level tests.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/GlobalData.h"
#include "level/IntGrid.h"
#include "level/MadeLevel.h"
#include "level/MapData.h"
#include "level/MyUtilities.h"
#include "platform/resources/SafeFile.h"
#include "play/Game.h"
#include "play/LevelRules.h"
#include "play/Score.h"

namespace {

namespace fs = std::filesystem;

constexpr int DEFAULT_LEVELS = 120;
constexpr int LEVEL_WIDTH = MapData::LEVEL_FILE_WIDTH;
constexpr int AIM_WIDTH = 6;
constexpr int STARS_WIDTH = 5;
constexpr int PRE_WIDTH = 6;
constexpr int AIM_SQUIRRELS = 2;  // the aim table's column of squirrels to free
constexpr int MAX_LEFT = 1000;    // the most shots left `--rules` prices

const char* const USAGE =
    "usage: levelcheck [--levels N] DIR\n"
    "       levelcheck --entries FILE\n"
    "       levelcheck --rules [--levels N] DIR\n"
    "  Lists what is wrong with the MapData folder DIR (levels 1 to N, default 120), or prints\n"
    "  the map record the game reads from one level FILE, or the stock and victory rules by\n"
    "  DIR's score table.\n";

struct Problems {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// A table or level file as the game's reader sees it, with what the reader would only log.
struct Table {
    bool present = false;
    IntGrid grid{0, 0};
};

Table ReadTable(const fs::path& path, std::string_view name, int width, Problems& problems) {
    Table table;
    table.grid = IntGrid(0, width);
    const engine::FileRead read = engine::SafeFile::Read(path, engine::SafeFile::MAX_ASSET_SIZE);
    if (read.status != engine::ReadStatus::Ok) {
        if (read.status == engine::ReadStatus::Missing)
            problems.Add(std::string(name) + ": missing");
        else
            problems.Add(std::string(name) + ": not readable (" + read.error + ")");
        return table;
    }
    table.present = true;
    table.grid = MyUtilities::ParseText(read.contents, width);
    // The reader's own rules: lines end at CR and LF, blank lines are dropped, cells split at
    // tabs. It reads a short line or a cell that is not a number all the same; the check says so.
    int number = 0;
    std::size_t start = 0;
    const std::string& text = read.contents;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            ++number;
            const std::string_view line(text.data() + start, end - start);
            int cells = 0;
            std::size_t from = 0;
            for (;;) {
                const std::size_t tab = line.find('\t', from);
                const std::string_view cell =
                    line.substr(from, tab == std::string_view::npos ? tab : tab - from);
                ++cells;
                if (cells <= width && !MyUtilities::ParseCell(cell))
                    problems.Add(std::string(name) + ": line " + std::to_string(number) + ": cell " +
                                 std::to_string(cells) + " is not a number");
                if (tab == std::string_view::npos) break;
                from = tab + 1;
            }
            if (cells != width)
                problems.Add(std::string(name) + ": line " + std::to_string(number) + ": " +
                             std::to_string(cells) + " cells, expected " + std::to_string(width));
        }
        start = end + 1;
    }
    return table;
}

std::optional<std::vector<int>> Row(const Table& table, int level) {
    if (level > table.grid.rows()) return std::nullopt;
    std::vector<int> row;
    row.reserve(static_cast<std::size_t>(table.grid.cols()));
    for (int c = 0; c < table.grid.cols(); ++c) row.push_back(table.grid.at(level - 1, c));
    return row;
}

int CheckFolder(const fs::path& folder, int levels) {
    Problems problems;
    struct Named {
        const char* file;
        int width;
        Table table;
    };
    Named aim{"config_aim_data.txt", AIM_WIDTH, {}};
    Named stars{"config_star_evaluate_data.txt", STARS_WIDTH, {}};
    Named pre{"pre_five_bubble_data.txt", PRE_WIDTH, {}};
    for (Named* t : {&aim, &stars, &pre}) {
        t->table = ReadTable(folder / t->file, t->file, t->width, problems);
        if (t->table.present && t->table.grid.rows() != levels)
            problems.Add(std::string(t->file) + ": " + std::to_string(t->table.grid.rows()) +
                         " rows, expected one for each of the " + std::to_string(levels) + " levels");
    }
    Problems ignored;
    const Table rules = ReadTable(folder / "ScoreRulesData.txt", "ScoreRulesData.txt",
                                  GlobalData::POINT_REWARD_COLUMNS, ignored);
    if (rules.grid.rows() < GlobalData::POINT_REWARD_ROWS)
        problems.Add("ScoreRulesData.txt: needs " + std::to_string(GlobalData::POINT_REWARD_ROWS) + " rows");

    for (int number = 1; number <= levels; ++number) {
        const std::string where = "level " + std::to_string(number);
        const std::string name = "config_level_data_" + std::to_string(number) + ".txt";
        Problems read;
        const Table file = ReadTable(folder / name, name, LEVEL_WIDTH, read);
        if (!file.present) {
            problems.Add(where + ": no level file " + name);
            continue;
        }
        for (const std::string& p : read.lines) problems.Add(where + ": " + p);
        // The level as a made level: its grid and its rows of the tables. A table that lacks
        // the level's row was reported above; the level is checked with what the row would say.
        MadeLevel level;
        level.grid = file.grid;
        const auto aimRow = Row(aim.table, number);
        const auto starRow = Row(stars.table, number);
        const auto preRow = Row(pre.table, number);
        level.requiredSquirrels = aimRow ? (*aimRow)[AIM_SQUIRRELS] : 1;
        if (starRow) {
            level.shots = (*starRow)[1];
            for (int i = 0; i < 3; ++i) level.starScores[i] = (*starRow)[i + 2];
        }
        for (int i = 0; i < 5; ++i) level.preBubbles[i] = preRow ? (*preRow)[i + 1] : 0;
        const MapData map = level.Map();
        for (const play::LevelProblem& p : play::CheckLevel(level)) {
            std::string line = where + ": ";
            if (p.row >= 0) {
                // The map record's cell of the file's line and cell (as MapData::LoadGrid reads it).
                const int y = p.row + 1 - map.MapSizeY;
                const int x = (LEVEL_WIDTH - 1 - p.cell) / 2;
                line += "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): ";
            }
            problems.Add(line + p.text);
        }
    }
    for (const std::string& p : problems.lines) std::printf("%s\n", p.c_str());
    return problems.lines.empty() ? 0 : 1;
}

int PrintEntries(const fs::path& path) {
    Problems problems;
    const Table file = ReadTable(path, path.string(), LEVEL_WIDTH, problems);
    for (const std::string& p : problems.lines) std::fprintf(stderr, "levelcheck: %s\n", p.c_str());
    if (!file.present) return 1;
    MapData map;
    map.LoadGrid(file.grid);
    std::printf("start-with-left %d\n", map.isStartWithLeft ? 1 : 0);
    for (const MapData::Entry& e : map.BubbleData) std::printf("%d %d %d\n", e.x, e.y, e.kind);
    return 0;
}

}  // namespace

int PrintRules(const fs::path& folder, int levels) {
    Problems problems;
    const Table rules = ReadTable(folder / "ScoreRulesData.txt", "ScoreRulesData.txt",
                                  GlobalData::POINT_REWARD_COLUMNS, problems);
    if (!rules.present || rules.grid.rows() < GlobalData::POINT_REWARD_ROWS) {
        std::fprintf(stderr, "levelcheck: %s: no score table of %d rows\n", folder.string().c_str(),
                     GlobalData::POINT_REWARD_ROWS);
        return 2;
    }
    for (int level = 1; level <= levels; ++level)
        std::printf("extra-shots %d %d\n", level, play::LevelShots(level, 0));
    for (int left = 0; left <= MAX_LEFT; ++left)
        std::printf("victory-bonus %d %lld\n", left, play::score::VictoryBonus(left, rules.grid));
    for (int code = 1; code <= play::kind::CHANGING_BASE + play::kind::COLOURS; ++code)
        if (const int colour = play::ColourOf(code)) std::printf("colour %d %d\n", code, colour);
    return 0;
}

int main(int argc, char** argv) {
    int levels = DEFAULT_LEVELS;
    std::optional<std::string> entries;
    std::optional<std::string> folder;
    bool rulesWanted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--levels" || arg == "--entries") && i + 1 < argc) {
            const char* value = argv[++i];
            if (arg == "--entries") {
                entries = value;
                continue;
            }
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            if (!*value || *end || n < 1 || n > 10000) {
                std::fprintf(stderr, "levelcheck: --levels takes a number from 1 to 10000\n%s", USAGE);
                return 2;
            }
            levels = static_cast<int>(n);
        } else if (arg == "--rules") {
            rulesWanted = true;
        } else if (arg == "-h" || arg == "--help") {
            std::printf("%s", USAGE);
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && !folder) {
            folder = std::string(arg);
        } else {
            std::fprintf(stderr, "levelcheck: unexpected argument %s\n%s", argv[i], USAGE);
            return 2;
        }
    }
    if (entries && !folder && !rulesWanted) return PrintEntries(*entries);
    if (rulesWanted && folder && !entries) return PrintRules(*folder, levels);
    if (!folder || entries || rulesWanted) {
        std::fprintf(stderr, "%s", USAGE);
        return 2;
    }
    return CheckFolder(*folder, levels);
}

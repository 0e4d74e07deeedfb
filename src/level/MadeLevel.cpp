/*
 * Turns a made level into tab-separated text and back, and derives its map record and a hash name.
 * Parse cuts the text into numbered lines of cells, then reads the version line, the table rows in
 * whatever order they come, and last the grid, filling a local level that is handed over only once
 * all checks have passed. Format writes the same columns that Parse reads, so the two must change
 * together.
 */
#include "level/MadeLevel.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "level/MyUtilities.h"

namespace {

constexpr std::string_view MAGIC = "bubblegrove-level";
constexpr std::string_view AIM = "config_aim_data";
constexpr std::string_view STARS = "config_star_evaluate_data";
constexpr std::string_view PRE = "pre_five_bubble_data";
constexpr std::string_view GRID = "config_level_data";
constexpr int WIDTH = MapData::LEVEL_FILE_WIDTH;
// Counts and scores out of a made level go into the same sums as the shipped tables'.
constexpr int VALUE_MAX = 100'000'000;

// A kept line with its number in the file, counted from 1. The cells are views into the text given
// to Lines, so that text must outlive them.
struct Line {
    int number = 0;
    std::vector<std::string_view> cells;
};

// Blank lines and lines starting with '#' are dropped but still counted, so an error names the
// line an editor shows. Each kept line has at least one cell, which lets Parse read cells[0]
// unchecked.
std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        Line l{.number = number, .cells = {}};
        std::size_t cell = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', cell);
            l.cells.push_back(
                line.substr(cell, tab == std::string_view::npos ? std::string_view::npos : tab - cell));
            if (tab == std::string_view::npos) break;
            cell = tab + 1;
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

std::string At(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// The values of a table line after its name and key: exactly `count`, each in 0 to VALUE_MAX.
bool Values(const Line& line, int count, int* out, std::string& error) {
    // The name and the key stand before the values: with a count of 5 the line has 7 cells, and
    // the message, which counts the key, asks for 6.
    if (static_cast<int>(line.cells.size()) != count + 2) {
        error =
            At(line.number, std::string(line.cells[0]) + " needs " + std::to_string(count + 1) + " values");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const std::optional<int> v = MyUtilities::ParseCell(line.cells[static_cast<std::size_t>(i) + 2]);
        if (!v || *v < 0 || *v > VALUE_MAX) {
            error = At(line.number, "a value is not a number from 0 to " + std::to_string(VALUE_MAX));
            return false;
        }
        out[i] = *v;
    }
    return true;
}

void Row(std::string& out, std::string_view name, const int* values, int count) {
    out += name;
    out += "\t0";
    for (int i = 0; i < count; ++i) out += '\t' + std::to_string(values[i]);
    out += '\n';
}

}  // namespace

std::string MadeLevel::Format() const {
    std::string out = std::string(MAGIC) + '\t' + std::to_string(FORMAT_VERSION) + '\n';
    const int aim[5] = {0, requiredSquirrels, 0, 0, 0};
    Row(out, AIM, aim, 5);
    const int stars[4] = {shots, starScores[0], starScores[1], starScores[2]};
    Row(out, STARS, stars, 4);
    Row(out, PRE, preBubbles, 5);
    out += GRID;
    out += '\n';
    for (int r = 0; r < grid.rows(); ++r) {
        // Writes WIDTH cells a row whatever the grid's own width, with 0 for those it lacks, since
        // Parse refuses a row of another length.
        for (int c = 0; c < WIDTH; ++c) {
            if (c > 0) out += '\t';
            out += std::to_string(grid.valueOr(r, c, 0));
        }
        out += '\n';
    }
    return out;
}

MapData MadeLevel::Map() const {
    MapData map;
    map.LoadGrid(grid);
    return map;
}

std::string MadeLevel::Fingerprint() const {
    // FNV-1a over the file's text: the same level gives the same name on every machine.
    std::uint64_t hash = 14695981039346656037ull;
    // The hash covers the text, so a change to what Format writes, even to FORMAT_VERSION alone,
    // gives levels new names and parts them from what is kept under the old ones.
    for (const char c : Format()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool MadeLevel::operator==(const MadeLevel& o) const {
    return grid == o.grid && shots == o.shots && requiredSquirrels == o.requiredSquirrels &&
           std::equal(starScores, starScores + 3, o.starScores) &&
           std::equal(preBubbles, preBubbles + 5, o.preBubbles);
}

// Defined outside the class because std::optional needs a complete type, which MadeLevel is not
// yet inside its own body.
std::optional<MadeLevel> MadeLevel::playing;

MadeLevelParse MadeLevel::Parse(std::string_view text) {
    MadeLevelParse parsed;
    const std::vector<Line> lines = Lines(text);
    if (lines.empty() || lines[0].cells[0] != MAGIC) {
        parsed.error = "not a level file (it must begin with \"" + std::string(MAGIC) + "\")";
        return parsed;
    }
    // Stays empty when the line has not exactly two cells or the second is no number. An empty
    // optional differs from FORMAT_VERSION, so the one test below refuses these cases as well as a
    // wrong number.
    const std::optional<int> version =
        lines[0].cells.size() == 2 ? MyUtilities::ParseCell(lines[0].cells[1]) : std::nullopt;
    if (version != FORMAT_VERSION) {
        parsed.error = At(lines[0].number, "unknown level file version");
        return parsed;
    }
    MadeLevel level;
    bool seen[3] = {};
    std::size_t i = 1;
    // Stops with i on the grid header. Whatever follows is read as grid rows, so a table row
    // placed after the header is refused for its cells.
    for (; i < lines.size() && lines[i].cells[0] != GRID; ++i) {
        const Line& line = lines[i];
        const std::string_view name = line.cells[0];
        const int which = name == AIM ? 0 : name == STARS ? 1 : name == PRE ? 2 : -1;
        if (which < 0) {
            parsed.error = At(line.number, "unknown table \"" + std::string(name.substr(0, 40)) + "\"");
            return parsed;
        }
        if (seen[which]) {
            parsed.error = At(line.number, std::string(name) + " appears twice");
            return parsed;
        }
        seen[which] = true;
        int values[5] = {};
        if (!Values(line, which == 1 ? 4 : 5, values, parsed.error)) return parsed;
        if (which == 0) level.requiredSquirrels = values[1];
        if (which == 1) {
            level.shots = values[0];
            std::copy(values + 1, values + 4, level.starScores);
        }
        if (which == 2) std::copy(values, values + 5, level.preBubbles);
    }
    // The pre-set queue row may be left out; its five values then stay 0. When both required rows
    // are missing, the aim row is the one named.
    if (!seen[0] || !seen[1]) {
        parsed.error = std::string("the level's ") + std::string(seen[0] ? STARS : AIM) + " row is missing";
        return parsed;
    }
    if (i >= lines.size()) {
        parsed.error = "the level has no " + std::string(GRID) + " section";
        return parsed;
    }
    if (level.shots < 1 || level.shots > MAX_SHOTS) {
        parsed.error = "the shots must be 1 to " + std::to_string(MAX_SHOTS);
        return parsed;
    }
    // i is below lines.size() here, so the subtraction cannot wrap. With 6 kept lines and the
    // header at index 3, first is 4 and rows is 2; a header on the last line gives a field of 0
    // rows, which is accepted.
    const std::size_t first = i + 1;
    const std::size_t rows = lines.size() - first;
    if (rows > static_cast<std::size_t>(MAX_ROWS)) {
        parsed.error = "the field has " + std::to_string(rows) + " rows; at most " + std::to_string(MAX_ROWS);
        return parsed;
    }
    level.grid = IntGrid(static_cast<int>(rows), WIDTH);
    for (std::size_t r = 0; r < rows; ++r) {
        const Line& line = lines[first + r];
        if (line.cells.size() != static_cast<std::size_t>(WIDTH)) {
            parsed.error = At(line.number, "a row needs " + std::to_string(WIDTH) + " cells");
            return parsed;
        }
        for (int c = 0; c < WIDTH; ++c) {
            const std::optional<int> v = MyUtilities::ParseCell(line.cells[static_cast<std::size_t>(c)]);
            // ParseCell accepts a sign, so negative codes have to be refused here.
            if (!v || *v < 0) {
                parsed.error = At(line.number, "cell " + std::to_string(c + 1) + " is not a kind code");
                return parsed;
            }
            level.grid.at(static_cast<int>(r), c) = *v;
        }
    }
    parsed.level = std::move(level);
    return parsed;
}

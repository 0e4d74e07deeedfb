/*
 * Turns tab-separated text into a grid of integers. ParseFile loads a resource and hands its text
 * to ParseText, which cuts it into lines, cuts each line into cells and converts those through
 * ParseCell. The grid's shape comes from the number of non-empty lines and the requested width,
 * not from the cells found, so a malformed line cannot shift its neighbours. The pieces in between
 * are views into the text, which must outlive them.
 */
#include "level/MyUtilities.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        // A CR LF pair leaves an empty piece between its two characters, dropped here: "1\r\n2"
        // gives "1" and "2".
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Empty cells are kept so that later ones stay in their column: "1\t\t3" gives three cells.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.find('\t', start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<int> MyUtilities::ParseCell(std::string_view cell) {
    while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
    // from_chars takes a '-' but not a '+'; a '+' must still be followed by a digit.
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);
        if (cell.empty() || cell.front() < '0' || cell.front() > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12a"; a number too large for int comes back as an error.
    if (cell.empty() || error != std::errc{} || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

IntGrid MyUtilities::ParseText(std::string_view text, int arrayLength) {
    const std::vector<std::string_view> lines = SplitLines(text);
    IntGrid grid(static_cast<int>(lines.size()), arrayLength);
    engine::LogLimit limit("MyUtilities::ParseText");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = SplitCells(lines[i]);
        if (cells.size() != static_cast<std::size_t>(grid.cols()))
            engine::Log::Write("Misforned input on line " + std::to_string(i + 1));
        // Surplus cells are dropped, since at() would throw for a column past the grid.
        const std::size_t read = std::min(cells.size(), static_cast<std::size_t>(grid.cols()));
        for (std::size_t j = 0; j < read; ++j)
            grid.at(static_cast<int>(i), static_cast<int>(j)) = ParseCell(cells[j]).value_or(-1);
    }
    return grid;
}

IntGrid MyUtilities::ParseFile(std::string_view filename, int arrayLength) {
    std::optional<std::string> text = engine::Resources::LoadText(filename);
    if (!text) {
        engine::Log::Write("MyUtilities::ParseFile: table " + std::string(filename) +
                           " is missing; read as 0 rows");
        return IntGrid(0, arrayLength);
    }
    return ParseText(*text, arrayLength);
}

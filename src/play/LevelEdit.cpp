/*
 * Holds a level being edited, with the brush that paints it and the undo and redo lists. An edit
 * copies the current level, changes the copy and hands it to Apply, which refuses it or makes it
 * current; an edit that changes nothing returns false and leaves no undo step. The rows' shift is
 * read from map_, which is derived from level_ and so is rebuilt whenever level_ is replaced. Undo
 * and Redo move whole levels between the lists without Apply.
 */
#include "play/LevelEdit.h"

#include <algorithm>
#include <array>
#include <utility>

#include "play/Kinds.h"

namespace play {

namespace {
constexpr int WIDTH = MapData::LEVEL_FILE_WIDTH;
constexpr int LAST_CELL = WIDTH - 1;
constexpr std::size_t MAX_UNDO = 500;
// In the order of the colour IDs from 1. Brush::Name clamps to kind::COLOURS, so there must be at
// least that many names.
constexpr std::array<const char*, 10> COLOUR_NAMES = {"red",    "orange", "yellow", "green", "blue",
                                                      "purple", "pink",   "cyan",   "brown", "white"};
}  // namespace

int Brush::Code() const {
    const int c = std::clamp(colour, 1, kind::COLOURS);
    switch (type) {
        case Type::Colour:
            return c;
        case Type::Squirrel:
            return kind::Code(c, kind::SQUIRREL);
        case Type::Blank:
            return kind::Code(c, kind::BLANK);
        case Type::Frozen:
            return kind::Code(c, kind::FROZEN);
        case Type::Changing:
            // The colour sits where other codes have their modifier; kind::Decode moves it to the
            // ID and sets changing.
            return kind::CHANGING_BASE + c;
        case Type::Iron:
            return kind::IRON;
        case Type::Thunder:
            return kind::THUNDER;
        case Type::Anchor:
            return kind::ANCHOR;
        case Type::Plasma:
            return kind::PLASMA;
        case Type::Random:
            return kind::RANDOM_COLOUR;
        case Type::Rainbow:
            return kind::RAINBOW;
        case Type::Bomb:
            return kind::BOMB;
        case Type::Erase:
            return kind::EMPTY;
    }
    return kind::EMPTY;
}

std::string Brush::Name() const {
    std::string c = COLOUR_NAMES[static_cast<std::size_t>(std::clamp(colour, 1, kind::COLOURS) - 1)];
    switch (type) {
        case Type::Colour:
            return c;
        case Type::Squirrel:
            return "squirrel in " + c;
        case Type::Blank:
            return "blank " + c;
        case Type::Frozen:
            return "frozen " + c;
        case Type::Changing:
            return "changing " + c;
        case Type::Iron:
            return "iron";
        case Type::Thunder:
            return "thunder";
        case Type::Anchor:
            return "anchor";
        case Type::Plasma:
            return "plasma";
        case Type::Random:
            return "random colour";
        case Type::Rainbow:
            return "rainbow";
        case Type::Bomb:
            return "bomb";
        case Type::Erase:
            return "eraser";
    }
    return "";
}

LevelEdit::LevelEdit() {
    MadeLevel level;
    level.grid = IntGrid(NEW_ROWS, WIDTH);
    level_ = std::move(level);
    map_ = level_.Map();
}

LevelEdit::LevelEdit(MadeLevel level) : level_(std::move(level)) {
    if (level_.grid.rows() == 0) level_.grid = IntGrid(NEW_ROWS, WIDTH);
    map_ = level_.Map();
}

int LevelEdit::RowCells(int y) const {
    return map_.CheckLeftDisplacement(y) ? 11 : 10;
}

int LevelEdit::At(int x, int y) const {
    const int line = y + rows() - 1;
    if (line < 0 || y > 0 || x < 0 || x >= RowCells(y)) return 0;
    return level_.grid.valueOr(line, LAST_CELL - 2 * x - (map_.CheckLeftDisplacement(y) ? 0 : 1), 0);
}

// Writes to the level passed in but takes the rows' shift from map_, so that level must be a copy
// of the current one. False means the cell is outside the field or already holds the code.
bool LevelEdit::SetCell(MadeLevel& level, int x, int y, int code) const {
    const int line = y + level.grid.rows() - 1;
    if (line < 0 || y > 0 || x < 0 || x >= RowCells(y)) return false;
    int& cell = level.grid.at(line, LAST_CELL - 2 * x - (map_.CheckLeftDisplacement(y) ? 0 : 1));
    if (cell == code) return false;
    cell = code;
    return true;
}

bool LevelEdit::Apply(MadeLevel next) {
    // The rows' shift is read from the lowest line: an edit there must not turn it.
    if (next.Map().isStartWithLeft != map_.isStartWithLeft && next.grid.rows() == level_.grid.rows()) {
        refusal_ = "That cell would shift every row: paint the lowest row's other end first";
        refusalKind_ = Refusal::ShiftsRows;
        return false;
    }
    refusal_.clear();
    refusalKind_ = Refusal::None;
    // The replaced level becomes the newest undo step, and the oldest goes once there are more
    // than MAX_UNDO. Levels in redo_ followed from the replaced state, so they are dropped.
    undo_.push_back(std::exchange(level_, std::move(next)));
    if (undo_.size() > MAX_UNDO) undo_.erase(undo_.begin());
    redo_.clear();
    map_ = level_.Map();
    dirty_ = true;
    return true;
}

bool LevelEdit::Paint(int x, int y) {
    MadeLevel next = level_;
    if (!SetCell(next, x, y, brush.Code())) return false;
    return Apply(std::move(next));
}

bool LevelEdit::Erase(int x, int y) {
    MadeLevel next = level_;
    if (!SetCell(next, x, y, 0)) return false;
    return Apply(std::move(next));
}

bool LevelEdit::FillRow(int y) {
    MadeLevel next = level_;
    bool changed = false;
    // SetCell stands before the ||, so it still runs for the remaining cells once changed is true.
    // The whole row is one undo step.
    for (int x = 0; x < RowCells(y); ++x) changed = SetCell(next, x, y, brush.Code()) || changed;
    return changed && Apply(std::move(next));
}

bool LevelEdit::Mirror() {
    MadeLevel next = level_;
    bool changed = false;
    for (int y = 0; y > -rows(); --y) {
        const int n = RowCells(y);
        // At reads level_ while SetCell writes next, so a cell already mirrored is not read back.
        // In a row of 11, cell 0 takes cell 10 and cell 5 keeps its own.
        for (int x = 0; x < n; ++x) changed = SetCell(next, x, y, At(n - 1 - x, y)) || changed;
    }
    return changed && Apply(std::move(next));
}

bool LevelEdit::AddRows() {
    if (rows() + 2 > MadeLevel::MAX_ROWS) {
        refusal_ = "A field has at most " + std::to_string(MadeLevel::MAX_ROWS) + " rows";
        refusalKind_ = Refusal::TooManyRows;
        return false;
    }
    MadeLevel next = level_;
    // The two added lines follow the copied ones and become rows 0 and -1. Each old row moves down
    // by two, which keeps its parity.
    IntGrid grid(rows() + 2, WIDTH);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < WIDTH; ++c) grid.at(r, c) = level_.grid.at(r, c);
    next.grid = std::move(grid);
    return Apply(std::move(next));
}

bool LevelEdit::RemoveRows() {
    if (rows() - 2 < MIN_ROWS) return false;
    MadeLevel next = level_;
    // Rows 0 and -1 go, with the bubbles in them, and the others move up by two.
    IntGrid grid(rows() - 2, WIDTH);
    for (int r = 0; r < rows() - 2; ++r)
        for (int c = 0; c < WIDTH; ++c) grid.at(r, c) = level_.grid.at(r, c);
    next.grid = std::move(grid);
    return Apply(std::move(next));
}

bool LevelEdit::SetShots(int shots) {
    // Clamping comes before the comparison, so asking for more at the limit adds no undo step.
    shots = std::clamp(shots, 1, MadeLevel::MAX_SHOTS);
    if (shots == level_.shots) return false;
    MadeLevel next = level_;
    next.shots = shots;
    return Apply(std::move(next));
}

bool LevelEdit::SetSquirrels(int squirrels) {
    squirrels = std::clamp(squirrels, 1, 999);
    if (squirrels == level_.requiredSquirrels) return false;
    MadeLevel next = level_;
    next.requiredSquirrels = squirrels;
    return Apply(std::move(next));
}

bool LevelEdit::SetStar(int index, int score) {
    if (index < 0 || index > 2) return false;
    score = std::clamp(score, 0, 100'000'000);
    if (score == level_.starScores[index]) return false;
    MadeLevel next = level_;
    next.starScores[index] = score;
    return Apply(std::move(next));
}

// Sets the stock and all three star scores as one undo step; stars must point to three values.
bool LevelEdit::SetTable(int shots, const int stars[3]) {
    MadeLevel next = level_;
    next.shots = std::clamp(shots, 1, MadeLevel::MAX_SHOTS);
    std::copy(stars, stars + 3, next.starScores);
    if (next == level_) return false;
    return Apply(std::move(next));
}

bool LevelEdit::Undo() {
    if (undo_.empty()) return false;
    redo_.push_back(std::exchange(level_, std::move(undo_.back())));
    undo_.pop_back();
    map_ = level_.Map();
    dirty_ = true;
    return true;
}

bool LevelEdit::Redo() {
    if (redo_.empty()) return false;
    // No limit is needed here: Undo and Redo only pass levels between the lists, so their total
    // stays what Apply left.
    undo_.push_back(std::exchange(level_, std::move(redo_.back())));
    redo_.pop_back();
    map_ = level_.Map();
    dirty_ = true;
    return true;
}

}  // namespace play

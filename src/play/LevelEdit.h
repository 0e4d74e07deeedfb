#pragma once
// Editing a made level as plain data: the brush (every kind a level file can hold), painting
// and erasing cells, filling a row, mirroring, more or fewer rows, the table fields, and undo
// and redo over all of it. The editor screen draws and drives it; tests drive it directly.
#include <string>
#include <vector>

#include "level/MadeLevel.h"

namespace play {

/// What the brush paints: a colour with a modifier, or a special kind.
struct Brush {
    enum class Type {
        Colour,
        Squirrel,
        Blank,
        Frozen,
        Changing,
        Iron,
        Thunder,
        Anchor,
        Plasma,
        Random,
        Rainbow,
        Bomb,
        Erase
    };
    Type type = Type::Colour;
    int colour = 1;  ///< 1 to 10, for the colour types
    /// The kind code the brush puts in a cell (0 for the eraser).
    int Code() const;
    /// The brush's name as the editor shows it ("red", "squirrel", ...).
    std::string Name() const;
};

class LevelEdit {
public:
    /// A new level: eleven empty rows (the lowest one shifted), the default table fields.
    LevelEdit();
    explicit LevelEdit(MadeLevel level);

    const MadeLevel& level() const { return level_; }
    const MapData& map() const { return map_; }
    int rows() const { return level_.grid.rows(); }
    /// Cells in row y (0 at the top, negative below): 11 in an unshifted row, 10 in a shifted one.
    int RowCells(int y) const;
    /// The code in cell (x, y), 0 when empty or outside the field.
    int At(int x, int y) const;

    Brush brush;
    /// The last edit that was refused, for the editor's message line ("" when the last was fine).
    const std::string& refusal() const { return refusal_; }
    /// Why the last edit was refused, for saying it in the player's language.
    enum class Refusal { None, ShiftsRows, TooManyRows };
    Refusal refusalKind() const { return refusalKind_; }

    bool Paint(int x, int y);  ///< with the brush; false when nothing changed
    bool Erase(int x, int y);
    bool FillRow(int y);  ///< every cell of the row with the brush
    bool Mirror();        ///< left and right swap over the whole field
    bool AddRows();       ///< two empty rows on top (two, so that the rows' shift stays)
    bool RemoveRows();    ///< the two top rows go (while at least three rows stay)
    bool SetShots(int shots);
    bool SetSquirrels(int squirrels);
    bool SetStar(int index, int score);
    /// The proposals of a check, all at once (one step of undo).
    bool SetTable(int shots, const int stars[3]);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    /// Edits since the last MarkSaved.
    bool dirty() const { return dirty_; }
    void MarkSaved() { dirty_ = false; }

    static constexpr int MIN_ROWS = 3;
    static constexpr int NEW_ROWS = 11;

private:
    bool Apply(MadeLevel next);
    bool SetCell(MadeLevel& level, int x, int y, int code) const;

    MadeLevel level_;
    MapData map_;
    std::vector<MadeLevel> undo_;
    std::vector<MadeLevel> redo_;
    std::string refusal_;
    Refusal refusalKind_ = Refusal::None;
    bool dirty_ = false;
};

}  // namespace play

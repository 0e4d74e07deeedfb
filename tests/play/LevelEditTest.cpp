// Editing a made level: painting with every kind, fills, mirrors, rows, the table fields, undo and
// redo; and the level rules that the editor shows beside the field.
#include <gtest/gtest.h>

#include "play/Kinds.h"
#include "play/LevelEdit.h"
#include "play/LevelRules.h"

namespace {

using Type = play::Brush::Type;

bool Has(const std::vector<play::LevelProblem>& problems, play::LevelProblem::Kind kind) {
    for (const auto& p : problems)
        if (p.kind == kind) return true;
    return false;
}

TEST(LevelEditTest, EveryBrushPaintsTheCodeTheGameReadsBack) {
    namespace k = play::kind;
    const struct {
        Type type;
        int code;
    } cases[] = {
        {Type::Colour, 4},
        {Type::Squirrel, k::Code(4, k::SQUIRREL)},
        {Type::Blank, k::Code(4, k::BLANK)},
        {Type::Frozen, k::Code(4, k::FROZEN)},
        {Type::Changing, k::CHANGING_BASE + 4},
        {Type::Iron, k::IRON},
        {Type::Thunder, k::THUNDER},
        {Type::Anchor, k::ANCHOR},
        {Type::Plasma, k::PLASMA},
        {Type::Random, k::RANDOM_COLOUR},
        {Type::Rainbow, k::RAINBOW},
        {Type::Bomb, k::BOMB},
    };
    for (const auto& c : cases) {
        play::LevelEdit edit;
        edit.brush = {.type = c.type, .colour = 4};
        ASSERT_TRUE(edit.Paint(3, -4));
        EXPECT_EQ(edit.At(3, -4), c.code) << edit.brush.Name();
        EXPECT_TRUE(play::KnownKind(c.code));
        // The file says the same: the board would place this bubble in this cell.
        const MapData map = MadeLevel::Parse(edit.level().Format()).level->Map();
        ASSERT_EQ(map.BubbleData.size(), 1u);
        EXPECT_EQ(map.BubbleData[0], (MapData::Entry{3, -4, c.code}));
    }
}

TEST(LevelEditTest, EditsUndoAndRedoInOrder) {
    play::LevelEdit edit;
    EXPECT_EQ(edit.rows(), play::LevelEdit::NEW_ROWS);
    EXPECT_EQ(edit.RowCells(-10), 10);  // the lowest row is shifted: the rows' shift then never turns
    EXPECT_EQ(edit.RowCells(-9), 11);
    edit.brush = {.type = Type::Colour, .colour = 2};
    EXPECT_TRUE(edit.FillRow(-9));
    EXPECT_FALSE(edit.FillRow(-9));  // nothing changed: no step to undo
    edit.brush = {.type = Type::Squirrel, .colour = 5};
    EXPECT_TRUE(edit.Paint(0, -10));
    EXPECT_TRUE(edit.Mirror());
    EXPECT_EQ(edit.At(9, -10), play::kind::Code(5, play::kind::SQUIRREL));
    EXPECT_EQ(edit.At(0, -10), 0);
    EXPECT_TRUE(edit.SetShots(12));
    EXPECT_TRUE(edit.AddRows());
    EXPECT_EQ(edit.rows(), 13);
    EXPECT_EQ(edit.At(9, -12),
              play::kind::Code(5, play::kind::SQUIRREL));  // two rows on top: the rest moves down
    EXPECT_FALSE(edit.SetShots(0) && edit.level().shots == 0);
    EXPECT_EQ(edit.level().shots, 1);

    EXPECT_TRUE(edit.Undo());  // the shots
    EXPECT_TRUE(edit.Undo());  // the rows
    EXPECT_EQ(edit.rows(), 11);
    EXPECT_TRUE(edit.Undo());  // 12 shots
    EXPECT_EQ(edit.level().shots, 30);
    EXPECT_TRUE(edit.Undo());  // the mirror
    EXPECT_EQ(edit.At(0, -10), play::kind::Code(5, play::kind::SQUIRREL));
    EXPECT_TRUE(edit.Redo());
    EXPECT_EQ(edit.At(9, -10), play::kind::Code(5, play::kind::SQUIRREL));
    edit.brush = {.type = Type::Erase};
    EXPECT_TRUE(edit.Paint(9, -10));  // a new edit drops what could be redone
    EXPECT_FALSE(edit.CanRedo());
    while (edit.Undo()) {
    }
    EXPECT_EQ(edit.level(), play::LevelEdit().level());
}

TEST(LevelEditTest, AnEditThatWouldTurnTheRowsShiftIsRefused) {
    // A field whose lowest line is unshifted with its last cell empty reads as shifted the other way;
    // a bubble in that cell would turn every row.
    MadeLevel level;
    level.grid = IntGrid(3, MapData::LEVEL_FILE_WIDTH);
    level.grid.at(0, 18) = 1;
    play::LevelEdit edit(level);
    ASSERT_TRUE(edit.map().isStartWithLeft);
    ASSERT_EQ(edit.At(1, -2), 1);
    EXPECT_FALSE(edit.Paint(0, -2));
    EXPECT_FALSE(edit.refusal().empty());
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_TRUE(edit.Paint(2, -2));
    EXPECT_TRUE(edit.refusal().empty());
}

TEST(LevelRulesTest, EachRuleSpeaksUp) {
    using K = play::LevelProblem::Kind;
    play::LevelEdit fresh;
    const auto empty = play::CheckLevel(fresh.level());
    EXPECT_TRUE(Has(empty, K::NoBubble));
    EXPECT_TRUE(Has(empty, K::TooFewSquirrels));

    play::LevelEdit edit;
    edit.brush = {.type = Type::Squirrel, .colour = 1};
    edit.Paint(4, -10);
    edit.brush = {.type = Type::Colour, .colour = 1};
    edit.FillRow(-9);
    EXPECT_TRUE(play::CheckLevel(edit.level()).empty());

    struct Case {
        K kind;
        void (*spoil)(MadeLevel&);
    };
    const Case cases[] = {
        {K::UnknownKind, [](MadeLevel& l) { l.grid.at(0, 1) = 77; }},
        {K::TooFewSquirrels, [](MadeLevel& l) { l.requiredSquirrels = 2; }},
        {K::NoSquirrelGoal, [](MadeLevel& l) { l.requiredSquirrels = 0; }},
        {K::QueueColourMissing, [](MadeLevel& l) { l.preBubbles[2] = 7; }},
        {K::StarsNotRising, [](MadeLevel& l) { l.starScores[2] = l.starScores[1]; }},
        {K::RandomWithoutColour,
         [](MadeLevel& l) {
             for (int r = 0; r < l.grid.rows(); ++r)
                 for (int c = 0; c < l.grid.cols(); ++c)
                     if (l.grid.at(r, c) == 1) l.grid.at(r, c) = play::kind::RANDOM_COLOUR;
         }},
    };
    for (const Case& c : cases) {
        MadeLevel level = edit.level();
        c.spoil(level);
        EXPECT_TRUE(Has(play::CheckLevel(level), c.kind)) << static_cast<int>(c.kind);
    }

    // The wall rule: in a field shifted half a bubble to the left (its lowest line unshifted, no
    // bubble in an unshifted row's last cell nor a shifted row's first), an unshifted row's
    // first cell lies beyond the left wall.
    MadeLevel shifted;
    shifted.grid = IntGrid(3, MapData::LEVEL_FILE_WIDTH);
    shifted.grid.at(0, 18) = 101;
    shifted.grid.at(2, 20) = 1;
    const auto problems = play::CheckLevel(shifted);
    ASSERT_TRUE(Has(problems, K::OutsideWalls));
    for (const auto& p : problems) {
        if (p.kind == K::OutsideWalls) {
            EXPECT_EQ(std::make_pair(p.row, p.cell), std::make_pair(2, 20));
        }
    }
}

}  // namespace

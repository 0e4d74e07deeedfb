// What a level file's kind code makes of a bubble.
#include <gtest/gtest.h>

#include "play/Kinds.h"

namespace {
using namespace play::kind;

TEST(PlayKinds, CodesDecodeIntoIdModifierFrostAndChange) {
    struct Case {
        int code;
        Decoded expected;
    };
    // Fields a case leaves out are compared as well, at their defaults. A frozen code sets both
    // the modifier and the flag, while a changing code sets only its flag and leaves the rest as
    // the id: CHANGING_BASE + 7 gives 7. A negative code is not split and comes back whole as the
    // id.
    const Case cases[] = {
        {5, {.id = 5}},
        {THUNDER, {.id = THUNDER}},
        {Code(1, SQUIRREL), {.id = 1, .special = SQUIRREL}},
        {Code(3, FROZEN), {.id = 3, .special = FROZEN, .frozen = true}},
        {Code(9, BLANK), {.id = 9, .special = BLANK}},
        {CHANGING_BASE + 7, {.id = 7, .changing = true}},
        {CHANGING_BASE, {.id = 0, .changing = true}},  // no colour: the bubble reports it
        {Code(4, 0), {.id = 4}},
        {-250, {.id = -250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Decoded d = Decode(c.code);
        EXPECT_EQ(d.id, c.expected.id);
        EXPECT_EQ(d.special, c.expected.special);
        EXPECT_EQ(d.frozen, c.expected.frozen);
        EXPECT_EQ(d.changing, c.expected.changing);
    }
    // COLOURS is itself the highest colour id, so the range includes it.
    EXPECT_TRUE(IsColour(COLOURS));
    EXPECT_FALSE(IsColour(COLOURS + 1));
}

}  // namespace

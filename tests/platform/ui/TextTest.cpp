/*
 * Sets up a text in a box of known size, draws the scene and compares the rectangles in the
 * display list with ones worked out by hand. The figures rest on the fixed character size of the
 * null graphics, so no real font is involved. A line of text is one draw item, and an outline adds
 * four more before it. Tests change the text's fields between draws, and the next Draw has to show
 * the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace ui_test;

namespace {

// Adds one label to the empty canvas, so that the display list holds nothing but its lines.
class TextTest : public UiTest {
protected:
    // A 200 x 100 rectangle at the canvas centre: screen {140, 350, 200, 100}.
    Text& AddText(const std::string& content, int fontSize = 20) {
        Text& text = AddElement(scene(), canvas(), {.size = {200, 100}}, "Label").AddComponent<Text>();
        text.text = content;
        text.fontSize = fontSize;
        return text;
    }
};

// NullGraphics measures 0.6 px per character and 1.2 px of height per pixel of font size:
// "abc" at 20 px is 36 x 24.
TEST_F(TextTest, AlignsTheLineInItsRectangle) {
    // The free space is 200 - 36 = 164 across and 100 - 24 = 76 down. Centred text takes half of
    // it, x 140 + 82 = 222 and y 350 + 38 = 388; right and lower text take all of it, 304 and 426.
    struct Case {
        TextAlign align;
        float x, y;
    } cases[] = {
        {TextAlign::UpperLeft, 140, 350},    {TextAlign::UpperCenter, 222, 350},
        {TextAlign::UpperRight, 304, 350},   {TextAlign::MiddleLeft, 140, 388},
        {TextAlign::MiddleCenter, 222, 388}, {TextAlign::MiddleRight, 304, 388},
        {TextAlign::LowerLeft, 140, 426},    {TextAlign::LowerCenter, 222, 426},
        {TextAlign::LowerRight, 304, 426},
    };
    Text& text = AddText("abc");
    for (const Case& c : cases) {
        text.alignment = c.align;
        const DisplayList& list = Draw();
        ASSERT_EQ(list.items.size(), 1u);
        ExpectRect(list.items[0].destination, {c.x, c.y, 36, 24}, std::to_string(static_cast<int>(c.align)));
    }
}

TEST_F(TextTest, SplitsLinesAndDrawsOutlines) {
    Text& text = AddText("ab\ncdef");
    text.color = {1, 0.8f, 0, 1};
    const DisplayList& lines = Draw();
    ASSERT_EQ(lines.items.size(), 2u);
    // The two lines are centred as a block 48 high, starting at 350 + 26 = 376, but each is
    // centred across by its own width: 24 gives x 228, 48 gives 216.
    ExpectRect(lines.items[0].destination, {228, 376, 24, 24}, "first line");
    ExpectRect(lines.items[1].destination, {216, 400, 48, 24}, "second line");
    EXPECT_EQ(lines.items[1].color, text.color);

    text.text = "abc";
    text.outline = true;
    text.outlineColor = {0, 0, 0, 0.5f};
    const DisplayList& outlined = Draw();
    // Four outline copies come first, so that the text, drawn last, covers their middle.
    ASSERT_EQ(outlined.items.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outlined.items[i].color, (Color{0, 0, 0, 0.5f}));
        // Each copy is shifted by 1.2 px along both axes, that is, diagonally; the absolute value
        // accepts either direction.
        EXPECT_NEAR(std::abs(outlined.items[i].destination.x - 222), 1.2f, 1e-3);
        EXPECT_NEAR(std::abs(outlined.items[i].destination.y - 388), 1.2f, 1e-3);
    }
    EXPECT_EQ(outlined.items[4].color, text.color);
    ExpectRect(outlined.items[4].destination, {222, 388, 36, 24}, "the text on top");
}

// The 200 x 100 box at font size 20 (12 px a character, 24 a line).
TEST_F(TextTest, FitsItsBoxBySmallerTextOrBrokenLines) {
    struct Case {
        const char* name;
        TextFit fit;
        std::string text;
        // Twenty characters need 240 px at size 20. Size 16 gives 192, while 17 would give 204, so
        // 16 is the largest that fits the 200. Wrapped, eleven characters with their space take
        // 132.
        std::vector<float> widths;  // of the lines drawn
        // The size times 1.2: five lines at size 16 are 96 high and fit the 100, at 17 they would
        // be 102. The forty characters stop at size 14, 0.7 of the size asked for, still 336 wide.
        float lineHeight;
    } cases[] = {
        {"fits as it is", TextFit::Shrink, "abcde", {60}, 24},
        {"shrunk to the width", TextFit::Shrink, std::string(20, 'a'), {192}, 19.2f},
        {"shrunk to the height", TextFit::Shrink, "a\nb\nc\nd\ne", {9.6f, 9.6f, 9.6f, 9.6f, 9.6f}, 19.2f},
        {"broken at spaces, not shrunk", TextFit::Wrap, "abcde fghij klmno pqrst", {132, 132}, 24},
        {"a word wider than the box shrinks",
         TextFit::Wrap,
         std::string(18, 'a') + " b",
         {194.4f, 10.8f},
         21.6f},
        {"no smaller than the smallest share", TextFit::Shrink, std::string(40, 'a'), {336}, 16.8f},
        {"left as it is", TextFit::Overflow, std::string(20, 'a'), {240}, 24},
    };
    Text& text = AddText("");
    for (const Case& c : cases) {
        text.text = c.text;
        text.fit = c.fit;
        const DisplayList& list = Draw();
        ASSERT_EQ(list.items.size(), c.widths.size()) << c.name;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_NEAR(list.items[i].destination.w, c.widths[i], 1e-3) << c.name << ", line " << i;
            EXPECT_NEAR(list.items[i].destination.h, c.lineHeight, 1e-3) << c.name << ", line " << i;
        }
        // The two cases left wider than the box, 336 and 240 against 200, must report that they do
        // not fit. They are picked by name, so a renamed case has to be renamed here too.
        EXPECT_EQ(text.LayOut(engine.backend().graphics()).fits,
                  std::string(c.name) != "no smaller than the smallest share" &&
                      std::string(c.name) != "left as it is")
            << c.name;
    }
}

TEST_F(TextTest, BuilderMadeTextsAreFoundByNameAndRedrawnWhenSet) {
    scene().Instantiate([this](Scene& s) {
        GameObject& hud = AddElement(s, canvas(), {.size = {200, 100}}, "Score");
        Text& text = hud.AddComponent<Text>();
        text.text = "0";
        text.fontSize = 10;
    });
    const DisplayList& first = Draw();
    ASSERT_EQ(first.items.size(), 1u);
    EXPECT_FLOAT_EQ(first.items[0].destination.w, 6);

    // Setting the field is all that is done before the next draw. At size 10 a character is 6 px
    // wide, so the line grows from 6 to 30.
    scene().Find("Score")->GetComponent<Text>()->text = "12345";
    const DisplayList& second = Draw();
    ASSERT_EQ(second.items.size(), 1u);
    EXPECT_FLOAT_EQ(second.items[0].destination.w, 30);
}

}  // namespace

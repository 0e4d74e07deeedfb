/*
 * Places the Endless button by the given layout and, when EndlessScoreLabel::StoredBest reports a
 * record, a best-score text centred below it.
 */
#include "scenes/HomeEndlessEntry.h"

#include <string>
#include <utility>

#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "scenes/EndlessScoreLabel.h"
#include "scenes/UiFactory.h"

engine::Button& BuildEndlessEntry(engine::Scene& scene, engine::GameObject& parent,
                                  const EndlessEntryLayout& layout, std::function<void()> onPress) {
    engine::Button& button = CreateButton(
        scene, parent, {.name = "EndlessButton", .position = layout.position, .size = layout.size},
        "art/button_blue.svg", engine::Tr("Endless"), std::move(onPress));
    int best = 0;
    // With the default layout at y = -10 the text is centred at -68 and 260 wide. The record is
    // read once, while building.
    if (EndlessScoreLabel::StoredBest(best))
        CreateText(scene, parent,
                   {.name = "txtEndlessBest",
                    .position = {layout.position.x, layout.position.y - layout.bestOffset},
                    .size = {layout.size.x + 60, 32}},
                   {.text = engine::Fill(engine::Tr("Best: %s"), {engine::Num(best)}),
                    .fontSize = layout.bestFontSize});
    return button;
}

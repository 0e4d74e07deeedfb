#pragma once
// The card that introduces a special bubble the first time the player meets one: its picture,
// its name and one line on what it does. It looks at the field and the cat's two bubbles a few
// times a second while play runs, shows one card at a time for a few seconds and remembers
// each card once shown. It never stops play or takes a touch.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "scenes/BubbleTips.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GameplayController;

class TipCard : public engine::Component {
public:
    engine::Ref<GameplayController> controller;
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> overlay;  ///< over the picture (the frozen bubble's frost)
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtLine;
    /// The picture's size in design pixels (its sprites are made at this size).
    float iconSize = 64;
    float showSeconds = 4.5f;
    /// The line breaks between words to stay within this many characters a line.
    int lineChars = 34;
    float scanSeconds = 0.25f;

    void Update() override;

    /// The card showing, or nullptr.
    const BubbleTips::Tip* showing() const { return showing_; }

    /// Breaks a text between words into lines of at most `width` characters (a longer word
    /// keeps a line of its own).
    static std::string Wrap(std::string_view text, int width);

private:
    const BubbleTips::Tip* FindUnseen(const GameplayController& game) const;
    void Show(const BubbleTips::Tip& tip);
    void Hide();

    const BubbleTips::Tip* showing_ = nullptr;
    float shownFor_ = 0;
    float sinceScan_ = 0;
};

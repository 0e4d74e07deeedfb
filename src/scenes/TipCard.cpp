/*
 * Looks for a bubble whose tip has not been seen and shows that tip on a card. Update has two
 * states, told apart by showing_: while it is null, time in play leads to a scan and perhaps to
 * Show; while it is set, time leads to Hide. Marking a tip as seen is what keeps later scans from
 * choosing it again.
 */
#include "scenes/TipCard.h"

#include <string>

#include "bubble/Bubble.h"
#include "gameplay/GameplayController.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/PopUp.h"

namespace {

// Null covers three cases alike: no bubble, a bubble without a tip, and a tip already seen.
const BubbleTips::Tip* UnseenTip(const engine::Ref<Bubble>& bubble) {
    if (!bubble) return nullptr;
    const BubbleTips::Tip* tip = BubbleTips::TipFor(*bubble);
    return tip && !BubbleTips::Seen(*tip) ? tip : nullptr;
}

}  // namespace

namespace {

// Letters, not bytes: a Cyrillic or Greek letter takes two bytes of UTF-8.
std::size_t Letters(std::string_view text) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a letter and are skipped, so only the first byte of each
    // letter counts.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

// Fills each line greedily. At width 7, "one two three" keeps "one two" (3 + 1 + 3 = 7) and moves
// "three" down, as 7 + 1 + 5 is over.
std::string TipCard::Wrap(std::string_view text, int width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string_view word =
            text.substr(at, space == std::string_view::npos ? text.npos : space - at);
        at = space == std::string_view::npos ? text.size() : space + 1;
        // Repeated spaces give empty words, which are dropped, so they shrink to one separator.
        if (word.empty()) continue;
        const std::size_t letters = Letters(word);
        // The first test stops a word longer than the width from leaving an empty line before it.
        if (lineLength > 0 && lineLength + 1 + letters > static_cast<std::size_t>(width)) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += letters;
    }
    return out;
}

void TipCard::Update() {
    const GameplayController* game = controller.Get();
    if (!game) return;
    if (showing_) {
        shownFor_ += engine::Time::deltaTime();
        if (shownFor_ >= showSeconds || game->gameEnded) Hide();
        return;
    }
    // Cards wait for play: the goal banner has the intro, the menus the pauses and the end.
    if (!game->gameStarted || game->gameEnded || game->gamePaused) return;
    // This stands still while a card is up, so the next scan comes a full scanSeconds after the
    // card is dismissed.
    sinceScan_ += engine::Time::deltaTime();
    if (sinceScan_ < scanSeconds) return;
    sinceScan_ = 0;
    if (const BubbleTips::Tip* tip = FindUnseen(*game)) Show(*tip);
}

const BubbleTips::Tip* TipCard::FindUnseen(const GameplayController& game) const {
    // The cat's bubbles first: a rainbow or a bomb in hand is the one about to be thrown.
    if (const BubbleTips::Tip* tip = UnseenTip(game._loadedBubble)) return tip;
    if (const BubbleTips::Tip* tip = UnseenTip(game._waitingBubble)) return tip;
    if (!game._bubbleBoard) return nullptr;
    const std::vector<engine::Ref<Bubble>>* field = game._bubbleBoard->getBubbleList();
    if (!field) return nullptr;
    // The first match in list order wins; other unseen tips wait for later scans.
    for (const engine::Ref<Bubble>& bubble : *field)
        if (const BubbleTips::Tip* tip = UnseenTip(bubble)) return tip;
    return nullptr;
}

void TipCard::Show(const BubbleTips::Tip& tip) {
    // Marked on showing, not on hiding, so a card cut short by the end of the game still counts as
    // seen.
    BubbleTips::MarkSeen(tip);
    // Only the address is kept, so the tip must outlive its card.
    showing_ = &tip;
    shownFor_ = 0;
    const engine::Vec2 size{iconSize, iconSize};
    if (icon) icon->sprite = engine::MakeSprite(std::string(tip.art), size);
    if (overlay) {
        // Tips share this image, so one without an overlay has to switch off what an earlier tip
        // left.
        overlay->gameObject().SetActive(!tip.overlay.empty());
        if (!tip.overlay.empty()) overlay->sprite = engine::MakeSprite(std::string(tip.overlay), size);
    }
    if (txtTitle) txtTitle->text = engine::Tr(tip.title);
    // Wrapped after translation, since the line lengths depend on the language.
    if (txtLine) txtLine->text = Wrap(engine::Tr(tip.line), lineChars);
    if (card) PopUp::In(*card);
}

void TipCard::Hide() {
    showing_ = nullptr;
    if (card) PopUp::Out(*card);
}

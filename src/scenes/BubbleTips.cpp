/*
 * Picks the introduction card for a bubble and keeps a record of which cards were shown. TipFor
 * turns the bubble's state into an id and looks that id up in the constant table, and the same id
 * forms the save key for Seen, MarkSeen and ForgetAll. An id therefore has to match in the table
 * and in TipIdFor, and changing one would cut the card off from its saved record. The table's
 * texts are only marked for translation, so whoever shows a card translates them.
 */
#include "scenes/BubbleTips.h"

#include <array>
#include <string>

#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/resources/Translation.h"

using Utilities::PlayerPrefs;

namespace {

// Squirrel rings come first: the level's goal is about them.
constexpr std::array<BubbleTips::Tip, 10> kTips{{
    {"squirrel", engine::TrNoop("Squirrel bubble"), engine::TrNoop("Burst or drop it to free the squirrel"),
     "art/ring_2.svg", ""},
    {"blank", engine::TrNoop("Blank bubble"), engine::TrNoop("Bursting it costs you a shot"),
     "art/blank_5.svg", ""},
    {"frozen", engine::TrNoop("Frozen bubble"), engine::TrNoop("Thaws when a bubble beside it bursts"),
     "art/bubble_8.svg", "art/frost.svg"},
    {"iron", engine::TrNoop("Iron bubble"), engine::TrNoop("Never bursts: drop it by clearing what holds it"),
     "art/bubble_iron.svg", ""},
    {"anchor", engine::TrNoop("Anchor bubble"), engine::TrNoop("Holds up everything that hangs from it"),
     "art/bubble_anchor.svg", ""},
    {"thunder", engine::TrNoop("Thunder bubble"), engine::TrNoop("Thunder clears its whole row"),
     "art/bubble_thunder.svg", ""},
    {"plasma", engine::TrNoop("Plasma bubble"), engine::TrNoop("Hit it to clear every bubble of your colour"),
     "art/bubble_plasma.svg", ""},
    {"changing", engine::TrNoop("Changing bubble"), engine::TrNoop("Takes a new colour after every shot"),
     "art/changing_3.svg", ""},
    {"rainbow", engine::TrNoop("Rainbow bubble"),
     engine::TrNoop("Bursts every group of two or more it touches"), "art/bubble_rainbow.svg", ""},
    {"bomb", engine::TrNoop("Bomb bubble"), engine::TrNoop("Blasts every bubble within two steps"),
     "art/bubble_bomb.svg", ""},
}};

// The first match wins, so the order is a ranking: modifiers and states are tested before the ID.
// A squirrel bubble that is also frozen gets the squirrel card, and the frozen card has to wait
// for a bubble without a squirrel or blank modifier.
std::string_view TipIdFor(const Bubble& bubble) {
    if (bubble.special == BubbleKind::SQUIRREL) return "squirrel";
    if (bubble.special == BubbleKind::BLANK) return "blank";
    if (bubble.isFreezed) return "frozen";
    if (bubble.ShowsChangingPart()) return "changing";
    switch (bubble.ID) {
        case BubbleKind::IRON:
            return "iron";
        case BubbleKind::ANCHOR:
            return "anchor";
        case BubbleKind::THUNDER:
            return "thunder";
        case BubbleKind::PLASMA:
            return "plasma";
        case BubbleKind::RAINBOW:
            return "rainbow";
        case BubbleKind::BOMB:
            return "bomb";
        default:
            // An empty id stands for a bubble without a card, which TipFor turns into nullptr.
            return {};
    }
}

}  // namespace

std::span<const BubbleTips::Tip> BubbleTips::All() {
    // The span and the pointers from Find refer to the constant table itself, so they stay valid
    // for the whole run and nobody has to free them.
    return kTips;
}

const BubbleTips::Tip* BubbleTips::TipFor(const Bubble& bubble) {
    const std::string_view id = TipIdFor(bubble);
    return id.empty() ? nullptr : Find(id);
}

const BubbleTips::Tip* BubbleTips::Find(std::string_view id) {
    for (const Tip& tip : kTips)
        if (tip.id == id) return &tip;
    // An id missing from the table ends here too, so callers of TipFor cannot tell it from a plain
    // colour bubble.
    return nullptr;
}

bool BubbleTips::Seen(const Tip& tip) {
    const std::string key = ProgressKeys::TipSeenKey(tip.id);
    // The key is tested first, so a card without a record counts as unseen and GetBool is not
    // called for it.
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetBool(key);
}

void BubbleTips::MarkSeen(const Tip& tip) {
    PlayerPrefs::SetBool(ProgressKeys::TipSeenKey(tip.id), true);
    PlayerPrefs::Flush();
}

void BubbleTips::ForgetAll() {
    // A removal alone does not mark the store changed, and the flush would keep the old records
    // on disk: each record is first set, which marks the change, then removed.
    for (const Tip& tip : kTips) {
        const std::string key = ProgressKeys::TipSeenKey(tip.id);
        PlayerPrefs::SetBool(key, false);
        PlayerPrefs::DeleteKey(key);
    }
    // One flush after the loop writes all the removals together.
    PlayerPrefs::Flush();
}

#pragma once
// The cards that introduce the special bubbles: one per kind, with its art and one line on
// what it does. A card is shown once; the save store remembers which were seen.
#include <span>
#include <string_view>

class Bubble;

class BubbleTips {
public:
    struct Tip {
        std::string_view id;       ///< the save key's suffix
        std::string_view title;    ///< the card's heading
        std::string_view line;     ///< what the bubble does, in one line
        std::string_view art;      ///< the bubble's picture
        std::string_view overlay;  ///< drawn over the picture (the frost), or empty
    };

    /// Every card, in the order a field is searched for them.
    static std::span<const Tip> All();
    /// The card of a bubble's kind, or nullptr for a plain colour bubble.
    static const Tip* TipFor(const Bubble& bubble);
    /// The card with this id, or nullptr.
    static const Tip* Find(std::string_view id);

    /// Whether the card was shown before (a plain read: it creates no record).
    static bool Seen(const Tip& tip);
    /// Remembers the card as shown and saves.
    static void MarkSeen(const Tip& tip);
    /// Forgets every card, so each shows again the next time its bubble appears; saves.
    static void ForgetAll();
};

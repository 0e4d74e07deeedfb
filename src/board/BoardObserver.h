#pragma once
// What a board needs of the play it serves: the play state it reads, the thrown bubbles it tests
// against the field, and where it reports what its step did. The board never writes the play's
// state: it reports events (play/Events.h) and hands bubbles over, and the game screen's
// controller (gameplay/), which implements this, applies each at once.
#include <vector>

#include "bubble/BubbleHost.h"
#include "platform/core/Object.h"
#include "play/Events.h"

/// A bubble the board gives up.
struct BubbleHandoff {
    enum class Kind {
        Attached,  ///< a thrown bubble took a cell: it is no longer in flight
        Burst,     ///< it left the field and is to burst
        Fall,      ///< it left the field and is to fall
    };
    Kind kind = Kind::Burst;
    engine::Ref<Bubble> bubble;
};

class BoardObserver : public BubbleHost {
public:
    /// The play state now.
    virtual play::PlayState State() const = 0;
    /// Thrown bubbles still in flight.
    virtual const std::vector<engine::Ref<Bubble>>& FlyingBubbles() const = 0;
    /// Whether a bubble is still queued or in flight.
    virtual bool HasAnyChance() const = 0;
    /// What a step of the board did; applied before the call returns.
    virtual void Report(const play::Event& event) = 0;
    /// A bubble given up by the board; taken before the call returns. A bubble already on its
    /// way out is not taken twice.
    virtual void HandOver(const BubbleHandoff& handoff) = 0;
};

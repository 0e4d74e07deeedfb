#pragma once
// Chooses a throw: flies the loaded bubble along every candidate aim with the model's flight
// (play::Fly: the flight rules of play/Flight.h and the board's step back to a free cell)
// against a plain copy of the board (its bubbles' centres and cells, play/Contact.h), and
// scores each landing on a copy of the board.
#include <vector>

#include "BoardModel.h"
#include "platform/core/Math.h"
#include "play/Contact.h"
#include "play/Game.h"

class GameplayController;
class BubbleBoardBase;
class BubbleBoardEndless;

class ShotPlanner {
public:
    /// An aim: a world point in the aiming area and the angle the game will throw at.
    struct Aim {
        float angle = 90;
        engine::Vec3 point;
    };
    /// Where a throw ends: the cell, or none when it never attaches.
    using Landing = play::Landing;
    struct Move {
        Aim aim;
        Landing landing;
        BoardModel::Outcome outcome;
        double value = 0;
        int aimsToCell = 0;  ///< how many candidate aims reach the same cell: a wide target
    };

    ShotPlanner(GameplayController& controller, float stepDegrees);

    /// The distinct landings of a bubble of kind `shotId`, best first.
    std::vector<Move> Rank(int shotId);
    /// Where a throw at `aim` would end, flown from the loaded slot.
    Landing Fly(const Aim& aim) const;
    /// The aim of a throw at `angle`, or false when no point of the aiming area lies that way.
    bool AimAt(float angle, Aim& aim) const;

    const std::vector<Aim>& aims() const { return aims_; }

private:
    void FindAims();
    /// The board as a flight meets it: the bubbles' centres and the cells taken, read once.
    play::ContactField Snapshot() const;
    /// The same with the board's place, limits and drift, for the model's flight.
    play::FieldView View() const;
    Landing FlyOn(const Aim& aim, const play::FieldView& view) const;
    /// How far the endless field comes down each frame from now (0 for a puzzle board).
    float DriftPerFrame() const;

    GameplayController& ctrl_;
    BubbleBoardBase* board_ = nullptr;
    /// The endless board, if that is what is played: no limits on the cell, no attaching above
    /// the top, and a field that comes down while the bubble flies.
    BubbleBoardEndless* endless_ = nullptr;
    float step_;
    std::vector<Aim> aims_;
};

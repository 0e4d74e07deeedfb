#pragma once
// What the board reads, writes and reports in the game scene's controller: the play state it
// checks every frame, the kill and drop lists it hands bubbles to, and the scoring and ending
// operations. The controller (gameplay/) implements it, so the board never includes the
// controller; the fields keep the controller's names.
#include <vector>

#include "bubble/BubbleHost.h"
#include "platform/core/Object.h"

class BoardHost : public BubbleHost {
public:
    // Play state shared with the board.
    bool gameStarted = false;
    bool gameEnded = false;
    /// The pause menu is open, or an endless stage has been completed.
    bool gamePaused = false;
    /// The score of the level; in endless mode of the whole run.
    int CurrentScore = 0;
    /// Endless: the score that completes the current stage.
    int EndlessTargetScore = 0;
    int ComboCount = 0;
    /// World y of the lowest attached bubble, as the board last reported it.
    float LowestBubblePos = 0;
    bool needUpdateArrowPosition = true;
    bool needUpdateBullet = false;
    /// Thrown bubbles still in flight.
    std::vector<engine::Ref<Bubble>> _flyingBubbles;
    std::vector<engine::Ref<Bubble>> KillList;
    std::vector<engine::Ref<Bubble>> DropList;

    /// The host for a board in this scene: the one that woke last when it lives here, else a
    /// search of the scene, else the one that woke last wherever it lives.
    static BoardHost* For(engine::Scene& scene);

    virtual void SetComboCount(int inc) = 0;
    virtual void GiveComboReward(bool drop, int size) = 0;
    virtual void IncreaseSquirrel() = 0;
    virtual void AddBubbleToKillList(engine::Ref<Bubble> b) = 0;
    virtual void AddBubbleToDropList(engine::Ref<Bubble> b) = 0;
    virtual void AnnounceVictory() = 0;
    virtual void AnnounceDefeated() = 0;
    /// Whether a bubble is still queued or in flight.
    virtual bool HasAnyChance() const = 0;
};

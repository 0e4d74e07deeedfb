#pragma once
// The puzzle board: builds a level's field from its file, attaches each thrown bubble, bursts
// matches and lets unheld bubbles fall, scrolls the field onto the bottom limit and tests the
// end of the level.
#include "board/BubbleBoardBase.h"

class BubbleBoard : public BubbleBoardBase {
public:
    /// Map entries created per loading call.
    int bubbleCreatePerFrame = 9999;
    /// Row of the lowest attached bubble (a whole number).
    float lowestBubbleY = 0;

    // Contract.
    void InitBubbleBoard() override;
    void AddFlyingBubble(engine::Ref<Bubble> b) override;
    bool isLevelMissing() override { return levelMissing; }
    play::ContactBounds FlightBounds() const override;

    // Engine hooks.
    void Update() override;  // the frame tick

    // Loading.
    void UpdateLoadingMap();
    float GetMapDisplacement() override;

    // Shots, matches and drops.
    void UpdateBoardedBubbles();
    void UpdateFlyingBubble();
    void UpdateProcessList();

    // Scrolling and the end of the level.
    void UpdateMoving();
    void UpdateWinLose();

protected:
    /// The field hangs from row 0.
    int RootRow() const override { return 0; }

private:
    /// The kind code a random colour cell takes: drawn from the level's own plain colours.
    int DrawRandomCellColour() const;
    bool HasPlainColourEntry() const;
    void ProcessLastShot(Bubble& shot);
    /// Loading ended with no bubble on the field.
    void FinishLoading();

    bool levelMissing = false;
};

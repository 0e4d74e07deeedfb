#pragma once
// The endless board: ten generated rows of plain colours, then a new row on top whenever the
// field has come down far enough. The field drifts down all the time; while its lowest bubble
// is below the bottom limit a ten-second danger timer runs, and when it runs out the game is
// lost. A stage is won by score; every sixth stage adds a colour.
#include "board/BubbleBoardBase.h"
#include "play/Drift.h"
#include "play/Endless.h"

class BubbleBoardEndless : public BubbleBoardBase {
public:
    /// New bubbles take colours 1 to bubbleTypes; never more than MAX_BUBBLE_TYPES.
    int bubbleTypes = play::endless::START_COLOURS;
    static constexpr int MAX_BUBBLE_TYPES = play::endless::MAX_COLOURS;
    /// Below this height the lowest bubble puts the field in danger.
    static constexpr float BottomLimit = play::drift::BOTTOM_LIMIT;
    int loadingRowsPerFrame = 1;
    int initBubbleRow = play::endless::START_ROWS;
    static constexpr float DANGER_TIME = play::drift::DANGER_TIME;
    static constexpr float PULL_DOWN_TIME = play::drift::PULL_DOWN_TIME;
    float pullDownTime = 0;
    /// Seconds of a move-back (the field rises); only the template gives it a value.
    float moveBackTime = 0;
    bool onWarning = false;
    float dangerTimer = DANGER_TIME;
    // One generated cell in RATE is that special kind, drawn in this order once loaded
    // (the row rule is play/Endless.h).
    int THUNDER_RATE = play::endless::Rates{}.thunder;
    int PLASMA_RATE = play::endless::Rates{}.plasma;
    int CHANGING_RATE = play::endless::Rates{}.changing;
    int IRON_RATE = play::endless::Rates{}.iron;
    int SQUIRREL_RATE = play::endless::Rates{}.squirrel;
    /// Row of the lowest attached bubble.
    int lowestBubbleY = 0;

    // Drift speeds, world units per frame (the drift itself is play/Drift.h).
    static constexpr float MOVE_BACK_STEP = play::drift::MOVE_BACK_STEP;
    static constexpr float PULL_DOWN_STEP = play::drift::PULL_DOWN_STEP;
    static constexpr float CREEP_LOW_STEP = play::drift::CREEP_LOW_STEP;
    static constexpr float CREEP_STEP = play::drift::CREEP_STEP;
    /// Below this height of the lowest bubble the field creeps at the slow step.
    static constexpr float CREEP_SLOW_HEIGHT = play::drift::CREEP_SLOW_HEIGHT;
    /// Where the first generated row hangs.
    static constexpr float START_HEIGHT = play::endless::START_HEIGHT;
    /// A colour group raises the combo count up to this and no further.
    static constexpr int COMBO_CAP = play::endless::COMBO_CAP;

    // Contract.
    void InitBubbleBoard() override;
    void increaseBubbleType() override;
    void AddFlyingBubble(engine::Ref<Bubble> b) override;
    float GetMapDisplacement() override;
    play::ContactBounds FlightBounds() const override;

    // Engine hooks.
    void Start() override;
    void Update() override;  // the frame tick

    void UpdateLoadingMap();
    void CreateBubbleRow();
    void UpdateBoardedBubbles();
    void UpdateMoving();
    void UpdateFlyingBubble();
    void UpdateProcessList();
    void UpdateWinLose();

protected:
    /// The rows below hang from the newest row.
    int RootRow() const override { return _currentRowCount - 1; }

private:
    /// The five rates as the row rule takes them.
    play::endless::Rates Rates() const;
    void PlayTouchAnimations(Bubble& b);
    /// The rainbow wildcard: takes the colour of a neighbour's pair, or else of a neighbour.
    void ApplyWildcardRainbow(Bubble& shot);
    void MoveBoard(float dy);
};

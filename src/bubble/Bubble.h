#pragma once
// The component of every bubble: its kind, grid cell, neighbour links and animation flags,
// its flight step and glide, and its exit and hit sequences.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/render/Sprite.h"
#include "play/Flight.h"

class BubbleHost;
struct PartTemplate;

class Bubble : public engine::Component {
public:
    /// The motion check a flying bubble calls after each partial step; it returns one of the
    /// codes below.
    using MotionCheck = std::function<int(engine::Vec3 position, Bubble& bubble)>;
    static constexpr int INSIDE = static_cast<int>(play::flight::Where::Inside);
    static constexpr int PAST_LEFT_WALL = static_cast<int>(play::flight::Where::PastLeft);
    static constexpr int PAST_RIGHT_WALL = static_cast<int>(play::flight::Where::PastRight);
    static constexpr int PAST_TOP_WALL = static_cast<int>(play::flight::Where::PastTop);
    static constexpr int BELOW_BOTTOM_WALL = static_cast<int>(play::flight::Where::BelowBottom);

    static constexpr float BUBBLE_RADIUS = play::flight::RADIUS;
    static constexpr float BUBBLE_COLLIDE_RADIUS = 0.25f;
    static constexpr float POP_WAIT = 1.0f;
    /// How far inside a wall a flying bubble's centre turns back.
    static constexpr float WALL_MARGIN = play::flight::WALL_MARGIN;

    engine::Ref<engine::GameObject> ShowingPart;
    int ID = 0;
    int special = 0;
    int counterID = 0;
    int _positionX = -1;
    int _positionY = -1;
    int KillID = -1;
    bool isFreezed = false;
    bool markedToKill = false;
    bool falling = false;
    /// The points this bubble's exit sequence will pay when it leaves; 0 once paid.
    int pointsOwed = 0;
    std::vector<engine::Ref<Bubble>> linkedBubbles;
    bool isMoving = false;
    engine::Vec2 velocity;
    engine::Ref<Bubble> rootDelay;
    int dieDelayCount = 0;

    // Kind and appearance.
    void SetBubbleColor(int id, bool animateTouch);
    void SetPartVisible();
    void UnFreeze();
    void DisconnectBubble(bool isKilled);
    void SetMotionDelegate(MotionCheck check) { motionDelegate = std::move(check); }
    /// The frost overlay of a frozen bubble (empty for the others).
    const engine::Ref<engine::GameObject>& FrostyPart() const { return Frosty; }
    /// Whether the visible part is a changing bubble's (the board recolours those after a shot).
    bool ShowsChangingPart() const;

    // Flight and glide.
    void UpdateMove();
    void moveTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate);
    engine::Sequence tweenTo(engine::Vec3 destination, float duration, engine::Vec3 manipulate);

    // Exit and hit animations. The exit sequences are run by the gameplay controller:
    //   controller.StartSequence(bubble->kill());
    engine::Sequence kill();
    engine::Sequence drop();
    engine::Sequence shootUp(int point);
    void PlayHitAnim(engine::Vec3 newBallPos);
    void PlayHitAnimCorStart(engine::Vec3 newBallPos, float force,
                             std::vector<engine::Ref<Bubble>>& animTable);
    /// The ripple of one bubble. `animTable` is only touched in the first step, which runs
    /// inside StartSequence, so the caller's list may be a local.
    engine::Sequence PlayHitAnimCor(engine::Vec3 newBallPos, float force,
                                    std::vector<engine::Ref<Bubble>>* animTable);
    /// A hit ripple is running on this bubble.
    bool AnimStarted() const { return animStarted; }

    void Start() override;
    void OnDestroy() override;

private:
    // Appearance helpers; each failure is returned as its description.
    std::string ApplyBubbleColor(int id, bool animateTouch);
    std::string PlacePart(const PartTemplate& part, const std::vector<engine::SpritePtr>& sprites, int index,
                          const char* tableName);
    std::string PlaceFrost();
    void PlayTouch();

    // Exit helpers.
    void PlayBurstEffect();
    void ClearPartChildren();
    void EnablePartAnimator();
    void HidePart();
    void ReleaseBody(engine::Vec2 force);
    void StopBody();
    void RemovePartRendererAndCollider();
    void GivePoints(int points);
    /// The visible pop of every exit: the part's animator on, the part hidden, the burst effect.
    void Pop();
    /// The last step of every exit: no part or collider left, the object goes, the points are paid.
    void Leave(int points, float destroyDelay);
    void CreateSquirrelFaceHere();
    void StartExitSequence(engine::Sequence sequence);

    engine::Ref<engine::GameObject> Frosty;
    bool animStarted = false;
    engine::Ref<BubbleHost> gameplayController;
    MotionCheck motionDelegate;
};

// The three ways a bubble leaves the game: it bursts in place, falls off the field, or is
// flung up at the end of a won level. The gameplay controller runs these sequences, so a new
// glide (which stops the bubble's own sequences) never cuts an exit short; after every wait
// the bubble may be gone, hence the checks on `self`.
#include <vector>

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleHost.h"
#include "bubble/BubbleKind.h"
#include "bubble/ObjectManager.h"
#include "bubble/SquirrelCounterController.h"
#include "level/GlobalData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "play/Score.h"

namespace {
// A dieDelayCount of 4 holds the burst back by 0.2 seconds, which lets a group pop one after
// another.
constexpr float kDelayStep = 0.05f;  // seconds per dieDelayCount step
constexpr float kExitWait = 1.0f;
constexpr int kExitPoints = play::score::POINTS_PER_BUBBLE;
}  // namespace

// The marks are set before the first wait, so they hold while the bubble still waits its turn.
// With dieDelayCount 3 it pops at 0.15 s, pays at 1.15 s, and its object is destroyed a further
// second later.
engine::Sequence Bubble::kill() {
    engine::Ref<Bubble> self(this);
    markedToKill = true;
    pointsOwed = kExitPoints;
    isMoving = false;
    co_await engine::WaitSeconds(dieDelayCount * kDelayStep);
    if (!self) co_return;

    if (special == BubbleKind::BLANK) {
        // The shot is taken before Pop and at the bubble's current position, which the controller
        // needs as the starting point.
        if (gameplayController) gameplayController->ReduceShootTrigger(transform().position());
    } else if (special == BubbleKind::SQUIRREL) {
        ClearPartChildren();
        CreateSquirrelFaceHere();
    }
    Pop();
    ClearPartChildren();

    co_await engine::WaitSeconds(POP_WAIT);
    if (!self) co_return;
    Leave(kExitPoints, kExitWait);
}

// The bubble falls for a second, stops and pops, then pays and goes after another second.
engine::Sequence Bubble::drop() {
    engine::Ref<Bubble> self(this);
    markedToKill = true;
    pointsOwed = kExitPoints;
    isMoving = false;
    // The fall begins with an upward push and a random sideways drift to either side, so bubbles
    // dropped together spread out.
    ReleaseBody({engine::Random::Range(-50.0f, 50.0f), 180});
    // A falling blank bubble costs no shot: only bursting does.
    if (special == BubbleKind::SQUIRREL) {
        ClearPartChildren();
        CreateSquirrelFaceHere();
    }

    co_await engine::WaitSeconds(kExitWait);
    if (!self) co_return;
    StopBody();
    Pop();
    ClearPartChildren();
    // Pop hides only the part. The frost is a child of the bubble itself and would otherwise stay
    // visible after the pop.
    if (isFreezed && Frosty) Frosty->SetActive(false);

    co_await engine::WaitSeconds(kExitWait);
    if (!self) co_return;
    Leave(kExitPoints, 0);
}

// Follows the timing of drop but pays the caller's amount instead of the fixed one. It does not
// set markedToKill, and it makes no squirrel face.
engine::Sequence Bubble::shootUp(int point) {
    engine::Ref<Bubble> self(this);
    pointsOwed = point;
    isMoving = false;
    const bool puzzle = GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE;
    // In puzzle mode the sideways force is positive, so the bubbles fly up to the right; in other
    // modes they scatter to both sides.
    engine::Vec2 force =
        puzzle ? engine::Vec2{engine::Random::Range(50.0f, 100.0f), engine::Random::Range(330.0f, 400.0f)}
               : engine::Vec2{engine::Random::Range(-100.0f, 100.0f), engine::Random::Range(300.0f, 400.0f)};
    ReleaseBody(force);

    co_await engine::WaitSeconds(kExitWait);
    if (!self) co_return;
    StopBody();
    Pop();

    co_await engine::WaitSeconds(kExitWait);
    if (!self) co_return;
    Leave(point, 0);
}

// Without a controller the bubble runs the sequence itself, and a later moveTo would then stop it.
void Bubble::StartExitSequence(engine::Sequence sequence) {
    if (gameplayController)
        gameplayController->StartSequence(std::move(sequence));
    else
        StartSequence(std::move(sequence));
}

void Bubble::PlayBurstEffect() {
    const engine::Vec3 pos = transform().position();
    ObjectManager* manager = ObjectManager::instance;
    // Bomb and rainbow have their own effect and share one sound, which plays even when there is
    // no manager. Other bubbles get the common burst and no sound from here.
    if (ID == BubbleKind::BOMB || ID == BubbleKind::RAINBOW) {
        if (manager) {
            if (ID == BubbleKind::BOMB)
                manager->CreateBombEffectExplostion(pos);
            else
                manager->CreateRainbowEffectExplostion(pos);
        }
        if (BaseManager* sounds = BaseManager::GetInstance())
            AudioHelper::CreatePlayAudioObject(sounds->sfxBomb, 1);
        return;
    }
    if (manager) manager->CreateBubbleEffectExplostion(pos);
}

void Bubble::ClearPartChildren() {
    if (!ShowingPart) return;
    // Collect first: destroying while walking the child list would change it under us.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (engine::Transform* child : ShowingPart->transform().children())
        children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (child) scene().Destroy(*child);
}

void Bubble::EnablePartAnimator() {
    if (!ShowingPart) return;
    if (auto* animator = ShowingPart->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void Bubble::HidePart() {
    if (ShowingPart) ShowingPart->SetActive(false);
}

// The bubble leaves its parent but keeps its place in the world. BubblePrefab creates the collider
// and body disabled and the body kinematic, so all of that is undone before the force is applied.
void Bubble::ReleaseBody(engine::Vec2 force) {
    transform().SetParent(nullptr, true);
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetEnabled(true);
        body->SetKinematic(false);
        body->AddForce(force);
    }
}

// Making the body kinematic ends the free fall, and zeroing the velocity drops the speed it had
// gathered, so the pop stays where the bubble stopped.
void Bubble::StopBody() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetKinematic(true);
        body->SetVelocity({});
    }
}

void Bubble::RemovePartRendererAndCollider() {
    if (ShowingPart)
        if (auto* renderer = ShowingPart->GetComponent<engine::Renderer>()) scene().Destroy(*renderer);
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) {
        // Off at once, so no hit test finds it during the rest of this frame.
        collider->SetEnabled(false);
        scene().Destroy(*collider);
    }
}

void Bubble::GivePoints(int points) {
    // Cleared before the controller is told, so a controller that looks at pointsOwed while adding
    // the points does not find them still owed.
    pointsOwed = 0;
    if (gameplayController) gameplayController->GiveBubblePoint(points);
}

void Bubble::CreateSquirrelFaceHere() {
    SquirrelCounterController::CreateSquirrelFace(transform().position());
}

void Bubble::Pop() {
    EnablePartAnimator();
    HidePart();
    PlayBurstEffect();
}

// GivePoints still uses this bubble after Destroy has been called, so the order depends on Destroy
// being deferred; DestroyImmediate would not do here.
void Bubble::Leave(int points, float destroyDelay) {
    RemovePartRendererAndCollider();
    scene().Destroy(gameObject(), destroyDelay);
    GivePoints(points);
}

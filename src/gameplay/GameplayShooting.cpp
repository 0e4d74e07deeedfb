// The shot queue, aiming, swapping and throwing, the walls, and shot deductions.
#include <algorithm>
#include <cmath>

#include "audio/AudioHelper.h"
#include "audio/BaseManager.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"
#include "play/Flight.h"

namespace {

constexpr float kPi = 3.1415927f;

constexpr float kRiseSeconds = 0.2f;  // a new bubble rising into the waiting slot
constexpr float kHopSeconds = 0.3f;   // a hop between the two slots
const engine::Vec3 kHopLift{0, 2.5f, 0};
// ThrowBubble waits this long before ShootBubble, so the loaded bubble can still be swapped or
// taken in that time.
constexpr float kThrowWindUp = 0.1f;  // the cat's swing before the bubble leaves
constexpr float kThrowFollowThrough = 0.4f;
constexpr float kStraightUp = 90;

constexpr float kDeductionGrowSeconds = 0.35f;
constexpr float kDeductionFlySeconds = 0.6f;

// How far along the aim a keyboard throw points.
constexpr float kKeyThrowDistance = 3;

using play::flight::AimAngle;

}  // namespace

// Without a LoadedPosition object the slot counts as the world origin, and aiming and throwing
// start from there.
engine::Vec3 GameplayController::LoadedSlotPosition() const {
    return LoadedPosition ? LoadedPosition->transform().position() : engine::Vec3{};
}

// Fills the waiting slot only. A bubble gets from there to the loaded slot through
// LoadBubbleBullet, which also creates the next one.
void GameplayController::InitBubbles() {
    CreateBubbleBullet(0);
}

// An id of 0 lets the board choose the colour; another id is used as given. RemainBubbleShoot
// counts bubbles not created yet, so those in the two slots are already taken off it.
void GameplayController::CreateBubbleBullet(int id) {
    if (RemainBubbleShoot == 0) return;
    int colour = _bubbleBoard ? _bubbleBoard->GetRandomColor() : -1;
    if (id != 0) colour = id;
    if (colour == -1) {
        // The board has no colour to offer, so the waiting slot is emptied and no shot is spent.
        _waitingBubble = nullptr;
        return;
    }
    if (!BubblePrefab || !WaitingPosition) {
        engine::Log::Write("GameplayController: no bubble template or waiting slot; the queue stays empty");
        return;
    }
    engine::Ref<Bubble> bubble = scene().Instantiate(BubblePrefab);
    if (!bubble) return;

    const engine::Transform& slot = WaitingPosition->transform();
    // The bubble starts one unit below the slot and rises into it.
    bubble->transform().SetPosition(slot.position() + engine::Vec3{0, -1, 0});
    bubble->transform().SetRotation(slot.rotation());
    engine::Ref<GameplayController> self(this);
    // The delegate stays with the bubble, so it tests its controller handle at each call and
    // answers 0 once that is empty.
    bubble->SetMotionDelegate([self](engine::Vec3 p, Bubble& b) {
        if (!self) return 0;
        const int where = self->onBubbleMove(p, b);
        // A bubble below the bottom is lost: it leaves the flight as its exit begins.
        if (where == Bubble::BELOW_BOTTOM_WALL) std::erase(self->_flyingBubbles, engine::Ref<Bubble>(&b));
        return where;
    });
    bubble->SetBubbleColor(colour, false);
    bubble->gameObject().tag = "flyingbubble";
    // While isMoving is set, SwapBubbles and the throws refuse this bubble, so it cannot be used
    // before it has settled in its slot.
    bubble->isMoving = true;
    bubble->moveTo(slot.position(), kRiseSeconds, {0, 0, 0});
    _waitingBubble = bubble;
    // Counted last, so that each early return above leaves the stock untouched.
    --RemainBubbleShoot;
}

void GameplayController::LoadBubbleBullet() {
    if (!_waitingBubble) return;
    _loadedBubble = _waitingBubble;
    _loadedBubble->moveTo(LoadedSlotPosition(), kHopSeconds, kHopLift);
    // Must come before CreateBubbleBullet. With the stock at 0 that call returns without touching
    // the slot, and the same bubble would then sit in both slots.
    _waitingBubble = nullptr;
    CreateBubbleBullet(0);
    if (_shootArrow && _loadedBubble) _shootArrow->UpdateDotColor(_loadedBubble->ID);
}

// Keeps the queued bubbles useful: a colour that has left the field is replaced by one the board
// offers. With no board or an empty field it returns early and needUpdateBullet stays set.
void GameplayController::UpdateBulletBubbles() {
    std::vector<engine::Ref<Bubble>>* field = _bubbleBoard ? _bubbleBoard->getBubbleList() : nullptr;
    if (!field || field->empty()) return;

    auto recolour = [&](const engine::Ref<Bubble>& queued) {
        // Rainbow and bomb shots are rewards from SetComboCount. They are kept as they are,
        // whether or not the field holds such a bubble.
        if (!queued || queued->ID == BubbleKind::RAINBOW || queued->ID == BubbleKind::BOMB) return;
        const int id = queued->ID;
        const bool onField = std::any_of(field->begin(), field->end(),
                                         [id](const engine::Ref<Bubble>& b) { return b && b->ID == id; });
        if (onField) return;
        // With only anchors and iron left the board has no colour to give: keep this one.
        const int colour = _bubbleBoard->GetRandomColor();
        if (colour != -1) queued->SetBubbleColor(colour, false);
    };
    recolour(_waitingBubble);
    recolour(_loadedBubble);
    needUpdateBullet = false;
    // The loaded bubble may have changed colour just now, so the dots of the arrow have to follow
    // it.
    if (_loadedBubble && _shootArrow) _shootArrow->UpdateDotColor(_loadedBubble->ID);
}

void GameplayController::UpdateFlyingBubbles() {
    // A step may take its bubble out of the list (the bottom wall), so walk a copy.
    const std::vector<engine::Ref<Bubble>> flying = _flyingBubbles;
    for (const auto& bubble : flying)
        if (bubble) bubble->UpdateMove();
}

// --- Input -----------------------------------------------------------------------------------

void GameplayController::UpdateTouchInput() {
    using engine::Input;
    const engine::Vec3 mouse = ScreenToWorld(engine::Vec3(Input::mousePosition()));
    // The mouse goes first. Each button branch returns, so touches are read only in frames where
    // button 0 is neither pressed, held nor released.
    if (Input::GetMouseButtonDown(0)) {
        TouchBegan(mouse);
        MouseLastPosition = mouse;
        return;
    }
    if (Input::GetMouseButton(0)) {
        // A held button at rest causes no move, so the arrow is not worked out again for an
        // unchanged point.
        if (!(mouse == MouseLastPosition)) {
            TouchMoved(mouse);
            MouseLastPosition = mouse;
        }
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        TouchEnded(mouse);
        return;
    }
    // One touch is handled per call: the first that is not stationary. A resting finger is passed
    // over, so a second one can still act.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        const engine::Vec3 p = ScreenToWorld(engine::Vec3(touch.position));
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                TouchBegan(p);
                return;
            case engine::TouchPhase::Moved:
                TouchMoved(p);
                return;
            case engine::TouchPhase::Ended:
                TouchEnded(p);
                return;
            case engine::TouchPhase::Canceled:
                return;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

// With the stock empty, a deduction on its way will take a queued bubble: no new aim.
bool GameplayController::AcceptsAimingTouch() const {
    // reduceShoot is above 0 from ReduceShootTrigger until FinishShotDeduction. Stock 0 with one
    // deduction under way refuses the touch; stock 2 with one under way accepts it.
    return !(RemainBubbleShoot == 0 && reduceShoot >= 1);
}

void GameplayController::SetArrowRotation(float degrees) {
    if (_shootArrow) _shootArrow->transform().SetRotation(degrees);
}

void GameplayController::AimAt(engine::Vec3 point) {
    // Stored in keyAim as well, so that the arrow keys continue from where the last touch pointed.
    keyAim.angle = AimAngle(LoadedSlotPosition(), point);
    SetArrowRotation(keyAim.angle);
}

void GameplayController::TouchBegan(engine::Vec3 point) {
    if (!AcceptsAimingTouch()) return;
    // The aiming area is tested first, so a point lying in both areas aims and does not swap.
    if (HitsWorldArea(point, touchableArea)) {
        _displayingArrow = true;
        AimAt(point);
        // Marks an aim that began inside the area. TouchMoved and TouchEnded ignore a drag without
        // it, so a drag begun elsewhere never throws.
        _usingArrow = true;
        if (_shootArrow) _shootArrow->UpdateArrow();
        needUpdateArrowPosition = true;
    } else if (HitsWorldArea(point, swapBubbleArea)) {
        SwapBubbles();
    }
}

void GameplayController::SwapBubbles() {
    // Both bubbles must be present and at rest; otherwise a swap could catch one halfway through
    // its rise or hop. The stock does not change, as no bubble is created or spent.
    if (!_loadedBubble || !_waitingBubble || _loadedBubble->isMoving || _waitingBubble->isMoving) return;
    std::swap(_loadedBubble, _waitingBubble);
    if (WaitingPosition)
        _waitingBubble->moveTo(WaitingPosition->transform().position(), kHopSeconds, kHopLift);
    _loadedBubble->moveTo(LoadedSlotPosition(), kHopSeconds, kHopLift);
    PlaySfx(Sfx::Swap);
    if (_shootArrow) _shootArrow->UpdateDotColor(_loadedBubble->ID);
}

void GameplayController::TouchMoved(engine::Vec3 point) {
    if (!_usingArrow) return;
    if (HitsWorldArea(point, touchableArea)) {
        _displayingArrow = true;
        AimAt(point);
        needUpdateArrowPosition = true;
    } else {
        // Only the arrow is hidden. _usingArrow stays set, so the aim resumes when the finger
        // comes back into the area.
        _displayingArrow = false;
    }
}

void GameplayController::TouchEnded(engine::Vec3 point) {
    _displayingArrow = false;
    if (!_loadedBubble || _loadedBubble->isMoving || !_usingArrow) return;
    // Releasing outside the area throws nothing, which lets a player give up an aim.
    if (HitsWorldArea(point, touchableArea)) StartSequence(ThrowBubble(point));
    _usingArrow = false;
}

void GameplayController::TouchCanceled(engine::Vec3 /*point*/) {}

void GameplayController::UpdateKeyInput() {
    using engine::Input;
    using engine::Key;
    // Tab is the swap area's key, and like a touch it waits for a deduction on its way.
    if (Input::GetKeyDown(Key::Tab) && AcceptsAimingTouch()) SwapBubbles();

    // Read before the test below, because Turn also counts the frames a key is held. Called only
    // when aiming is accepted, it would lose that count.
    const float turn = keyAim.Turn();
    if (turn != 0 && AcceptsAimingTouch()) {
        // The limits must be known before Clamped is used; until then it works with the defaults
        // of 10 and 170 degrees.
        FindKeyAimLimits();
        keyAim.angle = keyAim.Clamped(keyAim.angle + turn);
        _displayingArrow = true;
        SetArrowRotation(keyAim.angle);
        needUpdateArrowPosition = true;
    }
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter)) KeyboardThrow();
}

void GameplayController::KeyboardThrow() {
    if (!AcceptsAimingTouch() || !_loadedBubble || _loadedBubble->isMoving) return;
    FindKeyAimLimits();
    // Clamped again because a touch may have left an angle that AimAt did not limit, and a throw
    // can come without any key turn before it.
    keyAim.angle = keyAim.Clamped(keyAim.angle);
    const float radians = keyAim.angle * kPi / 180;
    // ThrowBubble takes a point, so the angle is turned into one: 90 degrees gives a point 3 units
    // above the slot. ShootBubble turns it back into an angle and takes the speed from that, so
    // the distance does not make the throw stronger.
    const engine::Vec3 target =
        LoadedSlotPosition() + engine::Vec3{std::cos(radians), std::sin(radians), 0} * kKeyThrowDistance;
    _displayingArrow = false;
    StartSequence(ThrowBubble(target));
}

// The keys may turn the aim as far as a touch in the aiming area could: the angles, seen
// from the loaded slot, of the rays that cross the area. Found once, on the first key turn.
void GameplayController::FindKeyAimLimits() {
    // Leaving here does not mark the limits as found, so a later call can still search once the
    // area exists.
    if (!touchableArea) return;
    keyAim.FindLimits(LoadedSlotPosition(),
                      [this](engine::Vec3 point) { return HitsWorldArea(point, touchableArea); });
}

// --- Throwing --------------------------------------------------------------------------------

engine::Sequence GameplayController::ThrowBubble(engine::Vec3 point) {
    // Remembered so that, after the swing, the bubble in the slot can be compared with the one the
    // throw was meant for.
    const engine::Ref<Bubble> aimed = _loadedBubble;
    SetState(std::string(GlobalData::STATE_CAT_THROW), false);
    co_await engine::WaitSeconds(kThrowWindUp);

    // A second throw begun before the first let go, or a swap during the swing, finds another
    // bubble or one still hopping into the slot: it throws nothing, but the cat still finishes
    // its swing and stands again.
    if (aimed && aimed == _loadedBubble && !aimed->isMoving) {
        ShootBubble(point);
        // Only the arrow returns to upright. keyAim.angle keeps the last aim, and the next key
        // turn starts from there.
        SetArrowRotation(kStraightUp);
        UpdateArrow();
    }
    co_await engine::WaitSeconds(kThrowFollowThrough);

    // The game may end during the two waits, and the standing pose must not then replace the state
    // set for the ending.
    if (!gameEnded) SetState(std::string(GlobalData::STATE_CAT_STAND), true);
}

// Moves the loaded bubble into flight and leaves the slot empty until LoadBubbleBullet fills it. A
// second throw still in its swing therefore finds no matching bubble and lets nothing go.
void GameplayController::ShootBubble(engine::Vec3 point) {
    const float theta = AimAngle(LoadedSlotPosition(), point);
    SetArrowRotation(theta);
    if (!_loadedBubble) return;

    const engine::Vec3 v = play::flight::Velocity(theta, FlyingSpeedDiv);
    _loadedBubble->velocity = {v.x, v.y};
    _loadedBubble->isMoving = true;
    _flyingBubbles.push_back(_loadedBubble);
    _loadedBubble = nullptr;
    PlaySfx(Sfx::Throw);
}

// Does two separate things: refreshes the arrow when the aim has changed, and matches its
// visibility to _displayingArrow. A change flagged while the arrow is hidden stays flagged until
// it is shown.
void GameplayController::UpdateArrow() {
    if (_displayingArrow && needUpdateArrowPosition) {
        needUpdateArrowPosition = false;
        if (_shootArrow) _shootArrow->UpdateArrow();
    }
    if (_shootArrow && _shootArrow->gameObject().activeSelf() != _displayingArrow)
        _shootArrow->gameObject().SetActive(_displayingArrow);
}

int GameplayController::onBubbleMove(engine::Vec3 point, Bubble& /*b*/) {
    // The delegate set in CreateBubbleBullet compares this number with Bubble::BELOW_BOTTOM_WALL,
    // so the values of both enums must stay in step.
    return static_cast<int>(play::flight::Locate(point.x, point.y));
}

bool GameplayController::HasAnyChance() const {
    // The list can hold empty references, so its size alone does not tell whether a bubble is
    // still in flight.
    const bool flying = std::any_of(_flyingBubbles.begin(), _flyingBubbles.end(),
                                    [](const engine::Ref<Bubble>& b) { return bool(b); });
    return flying || _loadedBubble || _waitingBubble;
}

// --- Shot deductions -------------------------------------------------------------------------

void GameplayController::ReduceShootTrigger(engine::Vec3 point) {
    // Raised at once, though the shot is taken only when the text lands, about 0.95 seconds later
    // (0.35 growing, 0.6 flying). AcceptsAimingTouch relies on the count in between.
    ++reduceShoot;
    engine::Ref<engine::GameObject> text =
        subBubbleTextPrefab ? scene().Instantiate(subBubbleTextPrefab) : nullptr;
    if (!text) {
        // With no text to animate, the deduction takes effect immediately, so the shot is still
        // charged.
        FinishShotDeduction();
        return;
    }
    if (subTextRoot) text->transform().SetParent(&subTextRoot->transform(), true);
    text->transform().SetPosition(point);
    // Set after the parenting, so the half size is relative to the new parent; the first tween
    // grows it to full size.
    text->transform().localScale = {0.5f, 0.5f, 1};

    engine::Ref<GameplayController> self(this);
    // The last step of the animation: it removes the text first, then charges the shot if the
    // controller still exists.
    auto land = [self, text]() {
        if (text) text->scene().Destroy(*text);
        if (self) self->FinishShotDeduction();
    };
    auto fly = [self, text, land]() {
        if (!text) return;
        // The counter's position is read when the flight starts, not when the text appears, so a
        // counter that moved in the meantime is still met.
        const engine::Vec3 counter =
            self && self->txtRemain ? self->txtRemain->transform().position() : engine::Vec3{};
        engine::Tween::Move(
            *text, {.to = counter, .seconds = kDeductionFlySeconds, .local = false, .onComplete = land});
    };
    const engine::TweenHandle grow =
        engine::Tween::Scale(*text, {.to = {1, 1, 1}, .seconds = kDeductionGrowSeconds, .onComplete = fly});
    // Without tweens the deduction still has to land.
    if (!grow.running()) land();
}

void GameplayController::FinishShotDeduction() {
    // Held at 0 because several deductions can be on their way when the stock runs out.
    RemainBubbleShoot = std::max(0, RemainBubbleShoot - 1);
    if (RemainBubbleShoot == 0) TakeQueuedBubbleForDeduction();
    UpdateHUD();
    --reduceShoot;
    // Taking a queued bubble can remove the last chance with nothing left in flight, so defeat is
    // checked here too. gameEnded prevents announcing it after the game is over.
    if (!HasAnyChance() && !gameEnded) AnnounceDefeated();
}

void GameplayController::TakeQueuedBubbleForDeduction() {
    // A reference to the slot itself, so setting it to null below empties that slot; a copy would
    // leave a hidden bubble queued. The waiting bubble goes first, and the loaded one only when
    // none is waiting.
    engine::Ref<Bubble>& taken = _waitingBubble ? _waitingBubble : _loadedBubble;
    if (!taken) return;
    taken->gameObject().SetActive(false);
    taken = nullptr;
}

// --- Sound -----------------------------------------------------------------------------------

void GameplayController::PlaySfx(Sfx which) {
    BaseManager* sounds = BaseManager::GetInstance();
    if (!sounds) return;
    const engine::AudioClipPtr* clip = nullptr;
    switch (which) {
        case Sfx::Swap:
            clip = &sounds->sfxSwap;
            break;
        case Sfx::Throw:
            clip = &sounds->sfxThrow;
            break;
        case Sfx::Touched:
            clip = &sounds->sfxTouched;
            break;
        case Sfx::Victory:
            clip = &sounds->sfxVictory;
            break;
        case Sfx::Failed:
            clip = &sounds->sfxFailed;
            break;
    }
    if (clip && *clip) AudioHelper::CreatePlayAudioObject(*clip, 1);
}

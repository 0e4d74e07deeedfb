/*
 * Drops a figure to the ground line and plays its landing clip on arrival. In puzzle mode the
 * landing x is random. Otherwise the shared list, which only grows here, decides the slot, so its
 * size serves as an arrival counter.
 */
#include "bubble/LittleSquirrelController.h"

#include "bubble/GlideMath.h"
#include "level/GlobalData.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {
constexpr float kGroundY = -2.9f;
constexpr float kLandingSeconds = 3.0f;
constexpr int kSlots = 6;
constexpr float kSlotPitch = 0.7f;
constexpr float kFirstSlotX = -1.74f;
}  // namespace

void LittleSquirrelController::Start() {
    PlayClip("Dropping");
    const float z = transform().position().z;
    if (GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE) {
        StartSequence(moveTo({engine::Random::Range(-2.0f, 2.0f), kGroundY, z}, kLandingSeconds));
        return;
    }
    // Entry n - 6 stands in the slot that the newcomer takes. With 8 entries, entry 2 fades out
    // and the newcomer lands in slot 2, at x = 0.7 * 2 - 1.74 = -0.34.
    int n = static_cast<int>(publicList.size());
    if (n >= kSlots) {
        if (auto& leaving = publicList[n - kSlots]) leaving->PlayClip("FadeoutAndDie");
        n %= kSlots;
    }
    StartSequence(moveTo({kSlotPitch * n + kFirstSlotX, kGroundY, z}, kLandingSeconds));
    publicList.emplace_back(this);
}

engine::Sequence LittleSquirrelController::moveTo(engine::Vec3 destination, float duration) {
    float elapsed = 0;
    const engine::Vec3 start = transform().position();
    // A start already within the snap distance skips the loop and lands at once.
    while (engine::Vec3::Distance(transform().position(), destination) >= glide::kSnapDistance) {
        elapsed += engine::Time::deltaTime();
        transform().SetPosition(engine::Vec3::Lerp(start, destination, engine::Clamp01(elapsed / duration)));
        co_await engine::NextFrame();
    }
    transform().SetPosition(destination);
    PlayClip("Landing");
}

void LittleSquirrelController::PlayClip(const char* name) {
    if (auto* animation = gameObject().GetComponent<engine::Animation>()) animation->Play(name);
}

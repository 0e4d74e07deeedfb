/*
 * Publishes the scene's manager and shows burst effects from one pool per kind. Each public Create
 * call passes its template and pool to CreateEffect, which activates an idle or new object and
 * starts HideAfter. That sequence deactivates the object again, which returns it to the pool.
 */
#include "bubble/ObjectManager.h"

#include "level/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

ObjectManager* ObjectManager::instance = nullptr;

void ObjectManager::Awake() {
    instance = this;
}

void ObjectManager::OnDestroy() {
    // A later manager may already have replaced this one, and its registration must stay.
    if (instance == this) instance = nullptr;
}

void ObjectManager::CreateBubbleEffectExplostion(engine::Vec3 pos) {
    CreateEffect(bubbleExplosion, bubbleExplosions, pos);
}

void ObjectManager::CreateBombEffectExplostion(engine::Vec3 pos) {
    CreateEffect(bombPrefabs, bombExplosions, pos);
}

void ObjectManager::CreateRainbowEffectExplostion(engine::Vec3 pos) {
    CreateEffect(rainbowPrefab, rainbowExplosions, pos);
}

void ObjectManager::CreateThunderEffectExplostion(engine::Vec3 pos) {
    CreateEffect(ThunderPrefab, ThunderExplosions, pos);
}

// An inactive entry counts as idle, so no separate busy flag exists. Three bursts of one kind at
// the same time grow that pool to three, and later bursts reuse those objects.
void ObjectManager::CreateEffect(const ObjectTemplate& effectTemplate,
                                 std::vector<engine::Ref<engine::GameObject>>& pool, engine::Vec3 pos) {
    engine::Ref<engine::GameObject> effect;
    for (const auto& candidate : pool)
        if (candidate && !candidate->activeSelf()) {
            effect = candidate;
            break;
        }
    if (!effect) {
        if (!effectTemplate) {
            engine::Log::Write("ObjectManager: an effect template is missing; no effect shown");
            return;
        }
        effect = scene().Instantiate(effectTemplate);
        if (!effect) return;
        // A pooled object that the scene destroyed would only be walked past forever.
        std::erase_if(pool, [](const engine::Ref<engine::GameObject>& e) { return !e; });
        pool.push_back(effect);
    }
    effect->SetActive(true);
    effect->transform().SetPosition(pos);
    StartSequence(HideAfter(effect, GlobalData::time_explostion));
}

engine::Sequence ObjectManager::HideAfter(engine::Ref<engine::GameObject> effect, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The effect can be destroyed during the wait.
    if (effect) effect->SetActive(false);
}

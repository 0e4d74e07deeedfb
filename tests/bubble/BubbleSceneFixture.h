#pragma once
// A game-like scene for bubble tests: the default appearance catalogue, a field object that
// holds the bubbles and, on demand, a gameplay controller that takes the points.
#include <gtest/gtest.h>

#include "bubble/Bubble.h"
#include "bubble/BubbleTemplates.h"
#include "bubble/ObjectManager.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/anim/AnimationService.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/HeadlessEngine.h"

class BubbleSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::ResetForTests();
        engine->RegisterScene("BubbleTest", [](engine::Scene&) {});
        engine->LoadScene("BubbleTest");
        manager = &BuildObjectManager(scene());
        field = &scene().CreateObject("Field");
    }

    engine::Scene& scene() { return engine->ActiveScene(); }

    /// A bubble of a kind code, attached to the field at a local position.
    Bubble& MakeBubble(int code, engine::Vec3 at = {}) {
        Bubble& b = *scene().Instantiate(BubblePrefab);
        b.transform().SetParent(&field->transform(), false);
        b.transform().localPosition = at;
        b.SetBubbleColor(code, false);
        return b;
    }

    /// A bubble whose first frame has run, so it knows the controller if there is one.
    Bubble& Ready(int code, engine::Vec3 at = {}) {
        Bubble& b = MakeBubble(code, at);
        engine.Frames(1);
        return b;
    }

    /// A controller that only keeps the score and the shot stock: it is disabled, so its
    /// level set-up never runs. Bubbles find it on their first frame.
    GameplayController& MakeController() {
        engine::GameObject& obj = scene().CreateObject("GameplayController");
        GameplayController& c = obj.AddComponent<GameplayController>();
        c.SetEnabled(false);
        c.subTextRoot = scene().CreateObject("SubTextRoot");
        c.subBubbleTextPrefab = [](engine::Scene& s) {
            return engine::Ref<engine::GameObject>(s.CreateObject("SubText"));
        };
        return c;
    }

    int ActiveEffects(const std::vector<engine::Ref<engine::GameObject>>& pool) const {
        int n = 0;
        for (const auto& e : pool)
            if (e && e->activeSelf()) ++n;
        return n;
    }

    testing_support::HeadlessEngine engine;
    ObjectManager* manager = nullptr;
    engine::GameObject* field = nullptr;
};

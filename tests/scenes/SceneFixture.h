/*
 * Gives scene tests a common starting state and input timed to the frame. SetUp clears the static
 * game and map state before choosing the level, and TearDown clears it again because it would
 * otherwise carry over into the next test. Between the two, a test loads a scene and scripts input
 * for the frame after the current one, then steps the engine to let it happen.
 */
#pragma once
// The game's headless engine (every service, as the game makes it), the scenes registered, a
// fresh save folder and a small fixture level (920) with known tables.
#include <gtest/gtest.h>

#include <string>

#include "level/GlobalData.h"
#include "persistence/TempDataFolder.h"
#include "platform/ads/Ads.h"
#include "platform/resources/Resources.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelSelectController.h"
#include "support/HeadlessEngine.h"

class SceneFixture : public ::testing::Test {
protected:
    static constexpr int kLevel = 920;

    void SetUp() override {
        GlobalData::ResetForTests();
        GlobalData::DataLoaded = true;
        GlobalData::SetCurrentLevel(kLevel);
        GlobalData::LevelRequire[kLevel] = 1;
        GlobalData::StarTarget[kLevel] = {3, 1000, 2000, 3000};
        LevelSelectController::ResetForTests();
        engine::Resources::SetAssetRoot(BUBBLEGROVE_FIXTURES);
        RegisterGameScenes(*engine);
    }

    void TearDown() override {
        engine::ads::SetProvider(engine::ads::ProviderKind::Offline);
        GlobalData::ResetForTests();
        LevelSelectController::ResetForTests();
    }

    void Load(const std::string& scene) {
        engine->LoadScene(scene);
        engine.Frames(2);
    }

    void Click(engine::Vec2 at) {
        engine.ScriptClick(engine->time().frameCount + 1, at);
        engine.Frames(3);
    }

    // Only the press is played here; the release is scripted for the next frame the test runs.
    void PressEscape() {
        engine.ScriptKey(engine->time().frameCount + 1, engine::Key::Escape);
        engine.Frames(1);
    }

    std::string ActiveScene() { return engine->ActiveScene().name(); }

    // Declared before the engine so that the save folder exists when the engine is built and is
    // destroyed only after it.
    TempDataFolder data;
    testing_support::HeadlessEngine engine{testing_support::GameServices{}};
};

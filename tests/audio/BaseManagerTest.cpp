#include "audio/BaseManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioService.h"
#include "platform/backend/headless/NullAudioDevice.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessEngine.h"

namespace {

// A run may start straight in a scene whose set-up asks for its music before that scene's
// catalogue has had its first frame; the scene's own catalogue answers then.
TEST(BaseManagerTest, ASceneSetUpFindsItsOwnCatalogueBeforeItStarts) {
    auto previousRoot = engine::Resources::AssetRoot();
    engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    testing_support::HeadlessEngine engine;
    engine->AddService<engine::AudioService>(std::make_unique<engine::NullAudioDevice>());
    engine::AudioClipPtr heardAtAwake;
    struct AsksAtAwake : engine::Component {
        engine::AudioClipPtr* out = nullptr;
        void Awake() override { *out = BaseManager::GetInstance()->menuMusic; }
    };
    engine->RegisterScene("Home", [&heardAtAwake](engine::Scene& s) {
        s.CreateObject("asker").AddComponent<AsksAtAwake>().out = &heardAtAwake;
        CreateBaseManager(s);
    });
    EXPECT_EQ(BaseManager::GetInstance()->menuMusic, nullptr)
        << "no scene yet: the silent catalogue has no clips";
    engine->LoadScene("Home");
    EXPECT_NE(heardAtAwake, nullptr);
    engine::Resources::SetAssetRoot(previousRoot);
}

}  // namespace

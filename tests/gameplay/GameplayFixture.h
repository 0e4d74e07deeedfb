#pragma once
// The game scene as the game builds it (BuildGameScene on the game's headless engine), for the
// gameplay controller's tests. Each test sets its level's table entries; the board is a
// FakeBoard whose answers the test sets, unless the test hands Load a board template (the
// real puzzle board over the fixture levels). Input goes through the scripted backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BoardPrefabs.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleTemplates.h"
#include "bubble/MovingQueue.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/TempDataFolder.h"
#include "platform/ads/Ads.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Resources.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameSceneValues.h"
#include "scenes/LevelSelectController.h"
#include "support/HeadlessEngine.h"

/// A board whose answers the test sets.
class FakeBoard : public IBubbleBoard {
public:
    bool doneLoading = true;
    int colour = 1;
    int drops = 0;
    int colourSteps = 0;
    /// The field, as the contact test sees it: everything above this height.
    float ceiling = 100;
    /// Where the board puts the camera for the intro scroll, as the puzzle board does.
    float cameraY = 6;
    void InitBubbleBoard() override {
        if (engine::Camera* camera = engine::Camera::main()) camera->transform().SetPosition({0, cameraY, 0});
    }
    bool isDoneLoading() override { return doneLoading; }
    MapData* getMapData() override { return &mapData; }
    std::vector<engine::Ref<Bubble>>* getBubbleList() override { return &_bubbleList; }
    int GetRandomColor() override { return colour; }
    void DropEveryThing() override { ++drops; }
    void increaseBubbleType() override { ++colourSteps; }
    bool MeetAnyBubble(engine::Vec3 p) override { return p.y > ceiling; }
};

class GameplayFixture : public ::testing::Test {
protected:
    using V = GameSceneValues;

    // Screen pixels of a world point once the camera has come down to 0 (480 x 800, 100 px a unit).
    static engine::Vec2 Screen(float x, float y) { return {240 + 100 * x, 400 - 100 * y}; }

    static constexpr engine::Vec3 kLoadedSlot = V::LOADED_POSITION;
    static constexpr engine::Vec3 kWaitingSlot = V::WAITING_POSITION;
    /// A thrown bubble's speed per frame: its unit direction over the scene's divisor.
    static constexpr float kFlightStep = 1.0f / static_cast<float>(V::FLYING_SPEED_DIV);

    void SetUp() override {
        GlobalData::ResetForTests();
        GlobalData::DataLoaded = true;  // the tests set the tables themselves
        GlobalData::PointReward = IntGrid(GlobalData::POINT_REWARD_ROWS, GlobalData::POINT_REWARD_COLUMNS);
        for (int r = 0; r < GlobalData::POINT_REWARD_ROWS; ++r) {
            GlobalData::PointReward.at(r, 1) = 100 * r;
            GlobalData::PointReward.at(r, 2) = 10 * r;
        }
        engine::Resources::SetAssetRoot(BUBBLEGROVE_FIXTURES);
        LevelSelectController::ResetForTests();
    }

    void TearDown() override {
        engine::ads::SetProvider(engine::ads::ProviderKind::Offline);
        GlobalData::ResetForTests();
        LevelSelectController::ResetForTests();
    }

    /// A puzzle level's table entries.
    static void SetLevel(int level, int squirrels, int shots, int one, int two, int three) {
        GlobalData::SetCurrentLevel(level);
        GlobalData::LevelRequire[level] = squirrels;
        GlobalData::StarTarget[level] = {shots, one, two, three};
    }

    /// Builds and loads the game scene; its board is a FakeBoard unless a template is given.
    void Load(BoardTemplate board = {}) {
        if (!board)
            board = [this](engine::Scene& s) {
                FakeBoard& b = s.CreateObject("FakeBoard").AddComponent<FakeBoard>();
                b.mapData.MapSizeY = fakeRows;
                fake = &b;
                return engine::Ref<IBubbleBoard>(&b);
            };
        engine->RegisterScene("GameScene", [this, board](engine::Scene& s) {
            BuildGameScene(s);
            FindParts(s);
            // The test's board in place of the scene's, and a count of the star bursts.
            ctrl->ModePuzzlePrefab = board;
            ctrl->ModeEndlessPrefab = board;
            ctrl->starEff = [this, made = ctrl->starEff](engine::Scene& sc) {
                ++starEffects;
                return made(sc);
            };
        });
        // A scene already running is replaced at the end of a frame.
        const bool replacing = ctrl != nullptr;
        engine->LoadScene("GameScene");
        if (replacing) engine.Frames(1);
    }

    /// Frames until play has begun (at most `limit`); false when it never did.
    bool RunUntilPlaying(int limit = 600) {
        for (int i = 0; i < limit && !ctrl->gameStarted; ++i) engine.Frames(1);
        return ctrl->gameStarted;
    }

    /// Frames until a bubble is loaded and at rest in the cat's hands.
    void RunUntilLoaded(int limit = 120) {
        for (int i = 0;
             i < limit && !(ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving && ctrl->_waitingBubble);
             ++i)
            engine.Frames(1);
    }

    /// Loads the scene (the fake board with one row unless a template is given) and runs until
    /// play has begun and a bubble is loaded.
    void LoadAndPlay(BoardTemplate board = {}) {
        if (!board) fakeRows = 1;
        Load(std::move(board));
        ASSERT_TRUE(RunUntilPlaying());
        RunUntilLoaded();
    }

    /// The cat's current animation.
    std::string Cat() { return ctrl->cat->AnimationState().currentName(); }

    long long NextFrame() { return engine->time().frameCount + 1; }

    /// A loose bubble in the scene, colour 3.
    Bubble* LooseBubble() {
        Bubble* b = engine->ActiveScene().Instantiate(BubblePrefab).Get();
        b->SetBubbleColor(3, false);
        return b;
    }

    int LiveFlying() const {
        int n = 0;
        for (const auto& b : ctrl->_flyingBubbles) n += b ? 1 : 0;
        return n;
    }

    TempDataFolder data;
    testing_support::HeadlessEngine engine{testing_support::GameServices{}};
    int fakeRows = 20;
    FakeBoard* fake = nullptr;
    GameplayController* ctrl = nullptr;
    GameSceneController* menus = nullptr;
    MovingQueue* mover = nullptr;
    ArrowController* arrow = nullptr;
    engine::GameObject* camera = nullptr;
    int starEffects = 0;

private:
    void FindParts(engine::Scene& s) {
        ctrl = s.FindObjectOfType<GameplayController>(true);
        menus = s.FindObjectOfType<GameSceneController>(true);
        arrow = ctrl->_shootArrow.Get();
        engine::Camera* cam = s.FindObjectOfType<engine::Camera>(true);
        camera = &cam->gameObject();
        mover = camera->GetComponent<MovingQueue>();
    }
};

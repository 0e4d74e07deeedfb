#pragma once
// A small game scene for the gameplay controller's tests: camera with its glide mover, the
// two slots, the aiming and swap areas (children of the camera, so they stay on screen during
// the intro scroll), the aim guide, the HUD, the menus and a board (a fake one by default,
// or the real puzzle board over the fixture levels). Input goes through the scripted backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BoardPrefabs.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleTemplates.h"
#include "bubble/MovingQueue.h"
#include "bubble/ObjectManager.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/TempDataFolder.h"
#include "platform/anim/AnimationService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Resources.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneController.h"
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
    // Screen pixels of a world point once the camera has come down to 0 (480 x 800, 100 px a unit).
    static engine::Vec2 Screen(float x, float y) { return {240 + 100 * x, 400 - 100 * y}; }

    static constexpr engine::Vec3 kLoadedSlot{0, -3, 0};
    static constexpr engine::Vec3 kWaitingSlot{-1.2f, -3.3f, 0};

    void SetUp() override {
        GlobalData::ResetForTests();
        GlobalData::DataLoaded = true;  // the tests set the tables themselves
        GlobalData::PointReward = IntGrid(GlobalData::POINT_REWARD_ROWS, GlobalData::POINT_REWARD_COLUMNS);
        for (int r = 0; r < GlobalData::POINT_REWARD_ROWS; ++r) {
            GlobalData::PointReward.at(r, 1) = 100 * r;
            GlobalData::PointReward.at(r, 2) = 10 * r;
        }
        engine::Resources::SetAssetRoot(BUBBLEGROVE_FIXTURES);
        LevelSelectController::NewUnlockedLevel = -1;
        LevelSelectController::needUpdateMoveSquirrelIcon = false;
        engine->AddService<engine::PhysicsWorld>();
        engine->AddService<engine::AnimationService>();
        engine->AddService<engine::TweenService>();
    }

    void TearDown() override { GlobalData::ResetForTests(); }

    /// A puzzle level's table entries.
    static void SetLevel(int level, int squirrels, int shots, int one, int two, int three) {
        GlobalData::SetCurrentLevel(level);
        GlobalData::LevelRequire[level] = squirrels;
        GlobalData::StarTarget[level] = {shots, one, two, three};
    }

    /// Builds and loads the scene; the fake board unless a template is given.
    void Load(BoardTemplate board = {}) {
        if (!board)
            board = [this](engine::Scene& s) {
                FakeBoard& b = s.CreateObject("FakeBoard").AddComponent<FakeBoard>();
                b.mapData.MapSizeY = fakeRows;
                fake = &b;
                return engine::Ref<IBubbleBoard>(&b);
            };
        engine->RegisterScene("GameScene", [this, board](engine::Scene& s) {
            s.Instantiate([&](engine::Scene&) {
                Build(s, board);
                return 0;
            });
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

    testing_support::HeadlessEngine engine;
    TempDataFolder data;
    int fakeRows = 20;
    FakeBoard* fake = nullptr;
    GameplayController* ctrl = nullptr;
    GameSceneController* menus = nullptr;
    MovingQueue* mover = nullptr;
    ArrowController* arrow = nullptr;
    engine::GameObject* camera = nullptr;
    int starEffects = 0;

private:
    static engine::GameObject& Make(engine::Scene& s, const char* name, engine::Vec3 at = {},
                                    engine::GameObject* parent = nullptr, bool active = true) {
        engine::GameObject& o = s.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.transform().localPosition = at;
        if (!active) o.SetActive(false);
        return o;
    }

    template <class T>
    static engine::Ref<T> Ui(engine::Scene& s, const char* name) {
        return engine::Ref<T>(&s.CreateObject(name).AddComponent<T>());
    }

    void Build(engine::Scene& s, const BoardTemplate& board) {
        // Above the field, where a board puts it for the intro scroll.
        camera = &Make(s, "MainCamera", {0, 6, 0});
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        mover = &camera->AddComponent<MovingQueue>();
        BuildObjectManager(s);

        engine::GameObject& menuObj = Make(s, "Menus");
        menus = &menuObj.AddComponent<GameSceneController>();
        menus->PauseMenu = &Make(s, "PauseMenu", {}, nullptr, false);
        menus->WinMenu = &Make(s, "WinMenu", {}, nullptr, false);
        menus->LoseMenu = &Make(s, "LoseMenu", {}, nullptr, false);
        menus->EndlessWinMenu = &Make(s, "EndlessWinMenu", {}, nullptr, false);
        menus->OptionMenu = &Make(s, "OptionMenu", {}, nullptr, false);
        menus->PauseButton = &Make(s, "PauseButton").AddComponent<engine::Button>();

        engine::GameObject& loaded = Make(s, "LoadedPosition", kLoadedSlot);
        engine::GameObject& waiting = Make(s, "WaitingPosition", kWaitingSlot);
        auto& touch = Make(s, "TouchArea", {0, 0.6f}, camera).AddComponent<engine::BoxCollider2D>();
        touch.size = {4.44f, 6.4f};
        touch.isTrigger = true;
        auto& swap = Make(s, "SwapArea", kWaitingSlot, camera).AddComponent<engine::CircleCollider2D>();
        swap.radius = 0.4f;
        swap.isTrigger = true;

        engine::GameObject& arrowObj = Make(s, "Arrow", kLoadedSlot);
        arrow = &arrowObj.AddComponent<ArrowController>();
        arrow->lengthNormal = 20;
        arrow->LimitLevel = 945;
        arrow->startPoint = &loaded;
        arrow->extender = &Make(s, "Extender");
        arrow->DotObject = [](engine::Scene& sc) {
            engine::GameObject& dot = sc.CreateObject("Dot");
            dot.AddComponent<engine::SpriteRenderer>();
            return engine::Ref<engine::GameObject>(&dot);
        };
        for (int c = 1; c <= 10; ++c)
            arrow->colorPack.push_back(
                engine::MakeSprite("art/dot_" + std::to_string(c) + ".svg", {0.1f, 0.1f}));

        engine::GameObject& ctrlObj = Make(s, "GameplayController");
        ctrl = &ctrlObj.AddComponent<GameplayController>();
        arrow->gameplayController = ctrl;
        ctrl->FlyingSpeedDiv = 8;
        ctrl->BubblePrefab = BubblePrefab;
        ctrl->LoadedPosition = &loaded;
        ctrl->WaitingPosition = &waiting;
        ctrl->ModePuzzlePrefab = board;
        ctrl->ModeEndlessPrefab = board;
        ctrl->touchableArea = &touch;
        ctrl->swapBubbleArea = &swap;
        ctrl->_shootArrow = arrow;
        ctrl->SplitBar = &Make(s, "SplitBar", {}, nullptr, false);
        ctrl->BubbleRemainBoard = &Make(s, "BubbleRemainBoard");
        engine::GameObject& counter = Make(s, "SquirrelCounter");
        for (int i = 0; i < 3; ++i) Make(s, "CounterPart", {1.5f, 3.6f}, &counter);
        ctrl->SquirrelCounter = &counter;
        ctrl->RECT_ProgressBar = Ui<engine::RectTransform>(s, "ProgressBar");
        ctrl->RECT_ScoreBoard = Ui<engine::RectTransform>(s, "ScoreBoard");
        ctrl->txtCounter = Ui<engine::Text>(s, "Counter");
        ctrl->txtScore = Ui<engine::Text>(s, "Score");
        ctrl->txtWinScore = Ui<engine::Text>(s, "WinScore");
        ctrl->txtWinHighScore = Ui<engine::Text>(s, "WinHighScore");
        ctrl->txtEndlessWinScore = Ui<engine::Text>(s, "EndlessWinScore");
        ctrl->txtLevelLabels = {Ui<engine::Text>(s, "LevelLabel")};
        ctrl->txtRemain = Ui<engine::TextMesh>(s, "Remain");
        ctrl->txtRemain->transform().localPosition = {0.8f, -3.6f, 0};
        ctrl->Starbar = Ui<engine::Image>(s, "Starbar");
        ctrl->Starbar->fillAmount = 0;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& flag = Make(s, "StarFlag");
            flag.AddComponent<engine::RectTransform>().anchoredPosition = {0, 12};
            Make(s, "Lit", {}, &flag, false).transform().localScale = {0, 0, 0};
            ctrl->StarTargetFlags[i] = &flag;
            ctrl->StarDisplay[i] = &Make(s, "WinStar", {}, nullptr, false);
        }
        ctrl->starEff = [this](engine::Scene& sc) {
            ++starEffects;
            return engine::Ref<engine::GameObject>(&sc.CreateObject("StarEffect"));
        };
        ctrl->subTextRoot = &Make(s, "SubTextRoot");
        ctrl->subBubbleTextPrefab = [](engine::Scene& sc) {
            return engine::Ref<engine::GameObject>(&sc.CreateObject("SubText"));
        };
        ctrl->cat = &Make(s, "Cat").AddComponent<engine::SkeletonAnimation>();
        auto rig = std::make_shared<engine::SkeletonData>();
        rig->bones.push_back({.name = "root"});
        for (const char* name : {"state1", "state2", "state3", "state4"})
            rig->animations.push_back({.name = name, .duration = 0.5f});
        ctrl->cat->skeletonData = rig;
    }
};

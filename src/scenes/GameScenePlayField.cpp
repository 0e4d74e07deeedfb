// The play field of the game scene, in world units.
#include <string>

#include "board/BoardPrefabs.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "bubble/BubbleTemplates.h"
#include "bubble/MovingQueue.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "scenes/CatRig.h"
#include "scenes/DangerWarning.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameSceneValues.h"
#include "scenes/LevelMapLayout.h"
#include "scenes/ShotsWarning.h"
#include "scenes/UiFactory.h"

using namespace engine;
using V = GameSceneValues;

namespace {

// Creates an object with no parent, so its local position is also its world position. The
// reference points into the scene, and several callers store its address in the controller, so
// these objects must live as long as the controller uses them.
GameObject& PlacedObject(Scene& scene, const std::string& name, Vec3 position) {
    GameObject& obj = scene.CreateObject(name);
    obj.transform().localPosition = position;
    return obj;
}

// The size goes into the sprite and not into the transform's scale. Children hung under the object
// therefore keep their local offsets in plain world units.
SpriteRenderer& AddSprite(GameObject& obj, const std::string& asset, Vec2 size, int order) {
    auto& renderer = obj.AddComponent<SpriteRenderer>();
    renderer.sprite = MakeSprite(asset, size);
    renderer.sortingOrder = order;
    return renderer;
}

/// Lays the scene's own grove beside the play area while the game screen is up, and the
/// meadow's again when it goes.
class SceneBackdrop : public engine::Component {
public:
    // Assigned after AddComponent has returned, which is why it is read in Start and not at
    // construction.
    std::string backdrop;

    void Start() override { Set(backdrop); }
    void OnDestroy() override { Set(level_map::Backdrop(0)); }

private:
    // Does nothing when there is no current engine or it has no Letterbox service, so Start and
    // OnDestroy can call it without checking either.
    static void Set(const std::string& asset) {
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        if (auto* letterbox = engine ? engine->GetService<engine::Letterbox>() : nullptr)
            letterbox->backdrop = asset;
    }
};

// Endless mode has no level to look up and takes scene 0, the same index SceneBackdrop restores on
// leaving. The mode and the current level must be set in GlobalData before the scene is built,
// because the answer is read once, during the build.
int PlayedScene() {
    const bool puzzle = GlobalData::gameMode == GlobalData::GameMode::PUZZLE_MODE;
    return puzzle ? level_map::SceneOf(GlobalData::GetCurrentLevel()) : 0;
}

Transform& BuildCamera(Scene& scene) {
    Camera& camera = CreateMainCamera(scene);
    camera.gameObject().AddComponent<MovingQueue>();
    GameObject& backdrop = scene.CreateObject("Background", &camera.transform());
    backdrop.transform().localPosition = V::BACKGROUND_LOCAL;
    // One index picks both the picture behind the field and the letterbox art beside it, so the
    // two match.
    const int world = PlayedScene();
    AddSprite(backdrop, level_map::GameBackground(world), V::BACKGROUND_SIZE, V::BACKGROUND_ORDER);
    backdrop.AddComponent<SceneBackdrop>().backdrop = level_map::Backdrop(world);
    return camera.transform();
}

// The areas ride on the camera, so that a tap can cut the intro scroll short wherever the
// camera is; once play begins the camera rests at 0 and they stand where the values say.
BoxCollider2D& BuildArea(Scene& scene, Transform& camera, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& area = scene.CreateObject(name, &camera);
    // Placed in world space although the parent is the camera: AREA_Z is then a depth in the
    // world, not a distance from the camera. The offset to the camera is fixed at this moment, so
    // a camera moved before this call would shift the area.
    area.transform().SetPosition({centre.x, centre.y, V::AREA_Z});
    auto& box = area.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    return box;
}

// The aiming rectangle is given by its edges and turned into centre and size here. The swap area
// comes ready made: its half width is 0 + 1.2 + 0.5 = 1.7, so it spans 3.4 units around the cat,
// from y = -3.95 up to just under the aiming area. A static_assert on the values keeps the two
// from overlapping.
void BuildTouchAreas(Scene& scene, Transform& camera, GameplayController& controller) {
    constexpr float left = GameplayController::LeftWall, right = GameplayController::RightWall;
    controller.touchableArea = &BuildArea(scene, camera, "TouchableArea",
                                          {(left + right) / 2, (V::AIM_AREA_BOTTOM + V::AIM_AREA_TOP) / 2},
                                          {right - left, V::AIM_AREA_TOP - V::AIM_AREA_BOTTOM});
    controller.swapBubbleArea =
        &BuildArea(scene, camera, "SwapBubbleArea", V::SWAP_AREA_CENTRE, V::SWAP_AREA_SIZE);
}

void BuildCat(Scene& scene, GameplayController& controller) {
    GameObject& cat = PlacedObject(scene, "Cat", V::CAT_POSITION);
    auto& skeleton = cat.AddComponent<SkeletonAnimation>();
    skeleton.skeletonData = CatRig::Data();
    skeleton.sortingOrder = 0;  // the loaded bubble's part draws between the tail and the paws
    skeleton.startingAnimation = std::string(GlobalData::STATE_CAT_STAND);
    skeleton.startingLoop = true;
    controller.cat = &skeleton;
    // Bare markers without a sprite: they give the controller the two resting places as objects.
    // The aim guide is built at the same LOADED_POSITION, so both follow one constant.
    controller.LoadedPosition = &PlacedObject(scene, "LoadedPosition", V::LOADED_POSITION);
    controller.WaitingPosition = &PlacedObject(scene, "WaitingPosition", V::WAITING_POSITION);
}

// The endless danger line, hidden in puzzle mode; it flashes with a countdown in danger.
GameObject& BuildDangerLine(Scene& scene, GameplayController& controller) {
    GameObject& split = PlacedObject(scene, "SplitBar", V::SPLIT_BAR_POSITION);
    SpriteRenderer& line = AddSprite(split, "art/starbar_back.svg", V::SPLIT_BAR_SIZE, V::SHOTS_BOARD_ORDER);
    line.color = {1, 0.35f, 0.3f, 0.7f};
    GameObject& number = scene.CreateObject("DangerCountdown", &split.transform());
    // Relative to the line: with the bar at y = -1 and an offset of 0.32, the number stands at y =
    // -0.68.
    number.transform().localPosition = V::DANGER_TEXT_LOCAL;
    auto& text = number.AddComponent<TextMesh>();
    text.characterSize = V::DANGER_TEXT_SIZE;
    text.sortingOrder = V::DANGER_TEXT_ORDER;
    text.color = {1, 0.15f, 0.1f, 1};
    auto& warning = split.AddComponent<DangerWarning>();
    warning.controller = &controller;
    warning.line = &line;
    warning.countdown = &text;
    // Switched off at the bar itself, so the countdown beneath it is hidden too. The caller keeps
    // the bar in the controller's SplitBar, through which it can be shown again.
    split.SetActive(false);
    return split;
}

// The plaque at order -2 and its number at -1 both draw behind the cat at 0. The danger line is
// built from here as well and shares the plaque's order.
void BuildShotsBoard(Scene& scene, GameplayController& controller) {
    GameObject& board = PlacedObject(scene, "BubbleRemainBoard", V::SHOTS_BOARD_POSITION);
    AddSprite(board, "art/shots_board.svg", V::SHOTS_BOARD_SIZE, V::SHOTS_BOARD_ORDER);
    GameObject& number = scene.CreateObject("txtRemain", &board.transform());
    number.transform().localPosition = V::SHOTS_TEXT_LOCAL;
    auto& text = number.AddComponent<TextMesh>();
    text.characterSize = V::SHOTS_TEXT_SIZE;
    text.sortingOrder = V::SHOTS_TEXT_ORDER;
    text.color = Color::White();
    text.display = true;
    controller.BubbleRemainBoard = &board;
    controller.txtRemain = &text;
    auto& warning = number.AddComponent<ShotsWarning>();
    warning.controller = &controller;
    warning.number = &text;

    controller.SplitBar = &BuildDangerLine(scene, controller);
}

// A template here is a function that builds a new object in the scene on each call, not a stored
// object to copy. SubBubbleTextPrefab works the same way.
Ref<GameObject> DotPrefab(Scene& scene) {
    GameObject& dot = scene.CreateObject("Dot");
    AddSprite(dot, "art/dot.svg", {V::DOT_SIZE, V::DOT_SIZE}, V::DOT_ORDER);
    return dot;
}

// Arrow, extender and start point are three separate objects that begin at the same spot, the
// loaded bubble. Colours count from 1 but the pack from 0: the sprite of art/bubble_1.svg lands at
// index 0, so colour c is found at c - 1.
void BuildAimGuide(Scene& scene, GameplayController& controller) {
    GameObject& arrow = PlacedObject(scene, "ShootArrow", V::LOADED_POSITION);
    // A quarter turn, so that a guide laid along the x axis points straight up the field.
    arrow.transform().localRotation = 90;
    auto& guide = arrow.AddComponent<ArrowController>();
    guide.lengthNormal = V::ARROW_LENGTH_NORMAL;
    guide.LimitLevel = V::ARROW_LIMIT_LEVEL;
    guide.DotObject = DotPrefab;
    // Each colour's dots are small copies of its bubble, symbol included.
    for (int c = 1; c <= BubbleKind::COLOURS; ++c)
        guide.colorPack.push_back(
            MakeSprite("art/bubble_" + std::to_string(c) + ".svg", {V::DOT_SIZE, V::DOT_SIZE}));
    guide.gameplayController = &controller;
    guide.extender = &PlacedObject(scene, "ArrowExtender", V::LOADED_POSITION);
    guide.startPoint = &PlacedObject(scene, "ShootPoint", V::LOADED_POSITION);
    // The controller keeps the component's address, which stays usable while the arrow object is
    // inactive.
    controller._shootArrow = &guide;
    // The guide shows only while the player aims; the intro scroll has no aim to show.
    arrow.SetActive(false);
}

Ref<GameObject> SubBubbleTextPrefab(Scene& scene) {
    GameObject& obj = scene.CreateObject("SubBubbleText");
    auto& text = obj.AddComponent<TextMesh>();
    text.text = "-1";
    text.characterSize = V::SUB_TEXT_SIZE;
    text.color = {1, 0.3f, 0.25f, 1};
    text.sortingOrder = V::SUB_TEXT_ORDER;
    return obj;
}

// Hands the controller functions to call later, so no bubble or board is created through these
// slots here. The two board builders are wrapped in lambdas that take just the scene.
void SetTemplates(Scene& scene, GameplayController& controller) {
    BuildObjectManager(scene);
    controller.BubblePrefab = BubblePrefab;
    controller.ModePuzzlePrefab = [](Scene& s) { return PuzzleBoardPrefab(s); };
    controller.ModeEndlessPrefab = [](Scene& s) { return EndlessBoardPrefab(s); };
    controller.subBubbleTextPrefab = SubBubbleTextPrefab;
    controller.subTextRoot = &scene.CreateObject("SubTextRoot");
    // A divisor, so a larger value makes thrown bubbles slower: each frame's step is the unit
    // direction divided by it.
    controller.FlyingSpeedDiv = V::FLYING_SPEED_DIV;
}

}  // namespace

// The camera comes first because the touch areas are parented to its transform. The aim guide and
// both warnings keep the controller's address, so the controller must outlive them.
void BuildPlayField(Scene& scene, GameplayController& controller) {
    Transform& camera = BuildCamera(scene);
    SetTemplates(scene, controller);
    BuildTouchAreas(scene, camera, controller);
    BuildCat(scene, controller);
    BuildShotsBoard(scene, controller);
    BuildAimGuide(scene, controller);
}

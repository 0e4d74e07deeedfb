#include "scenes/LevelSelectScene.h"

#include <algorithm>
#include <string>

#include "ads/ThirdPartyLibs.h"
#include "audio/BaseManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SelectLevel.h"
#include "scenes/UiFactory.h"

using namespace engine;

namespace {

// Layout of the map, design pixels.
constexpr float kTopBarHeight = 90;
constexpr int kColumns = 4;
constexpr Vec2 kCell{110, 128};
constexpr float kButtonSize = 86;
constexpr float kStarSize = 24;
constexpr float kGridPadding = 24;
constexpr Vec2 kDialogSize{360, 340};
const Color kCaptionColor{0.45f, 0.27f, 0.12f, 1};

struct MapParts {
    LevelSelectController* controller = nullptr;
    std::vector<SelectLevel*> buttons;
    ScrollView* scroll = nullptr;
};

void BuildTopBar(Scene& scene, GameObject& canvas, LevelSelectController& controller) {
    ElementDef barDef{.name = "TopBar",
                      .anchorMin = {0, 1},
                      .anchorMax = {1, 1},
                      .pivot = {0.5f, 1},
                      .size = {0, kTopBarHeight}};
    Image& bar = CreateImage(scene, canvas, barDef, "art/hud_bar.svg");
    CreateText(scene, bar.gameObject(), {.name = "Caption", .position = {0, 8}, .size = {300, 50}},
               {.text = "Select Level", .fontSize = 32});
    Ref<LevelSelectController> map(controller);
    CreateIconButton(scene, bar.gameObject(),
                     {.name = "BackButton",
                      .anchorMin = {0, 0.5f},
                      .anchorMax = {0, 0.5f},
                      .position = {44, 8},
                      .size = {60, 60}},
                     "home", [map] {
                         if (map) map->BackToHomeScene();
                     });
}

SelectLevel& BuildLevelButton(Scene& scene, GameObject& content, int level) {
    int index = level - 1;
    float x = kGridPadding + kCell.x * (index % kColumns + 0.5f);
    float y = -(kGridPadding + kCell.y * (index / kColumns) + kButtonSize / 2);
    ElementDef def{.name = "Level-" + std::to_string(level),
                   .anchorMin = {0, 1},
                   .anchorMax = {0, 1},
                   .position = {x, y},
                   .size = {kButtonSize, kButtonSize}};
    Button& button = CreateButton(scene, content, def, "art/level_button.svg", "", nullptr);
    // A locked level shows its own padlocked art, solid: the disabled dimming would make it
    // look see-through rather than locked.
    button.disabledColor = Color::White();
    auto& select = button.gameObject().AddComponent<SelectLevel>();
    select.button = &button;
    select.face = button.gameObject().GetComponent<Image>();
    select.openSprite = select.face->sprite;
    select.lockedSprite = MakeSprite("art/level_button_locked.svg", def.size);
    select.MapName =
        &CreateText(scene, button.gameObject(), {.name = "Number", .position = {0, 3}, .size = {80, 50}},
                    {.text = std::to_string(level), .fontSize = 34});
    GameObject& stars = CreateElement(
        scene, button.gameObject(),
        {.name = "Stars", .position = {0, -kButtonSize / 2 - 8}, .size = {kStarSize * 3, kStarSize}});
    select.StarContainer = &stars;
    for (int i = 0; i < 3; ++i) {
        ElementDef slot{.name = "Slot" + std::to_string(i),
                        .position = {(i - 1) * kStarSize, 0},
                        .size = {kStarSize, kStarSize}};
        Image& empty = CreateImage(scene, stars, slot, "art/star_empty.svg");
        empty.raycastTarget = false;
        slot.name = "Star";
        Image& lit = CreateImage(scene, empty.gameObject(), Stretch("Star"), "");
        lit.sprite = MakeSprite("art/star.svg", slot.size);
        lit.raycastTarget = false;
        select.Stars[i] = &lit.gameObject();
    }
    Ref<SelectLevel> self(select);
    button.AddListener([self] {
        if (self) self->Select();
    });
    return select;
}

void BuildGrid(Scene& scene, GameObject& canvas, MapParts& parts) {
    ElementDef viewDef{.name = "MapView",
                       .anchorMin = {0, 0},
                       .anchorMax = {1, 1},
                       .pivot = {0.5f, 1},
                       .position = {0, -kTopBarHeight},
                       .size = {0, -kTopBarHeight}};
    GameObject& view = CreateElement(scene, canvas, viewDef);
    parts.scroll = &view.AddComponent<ScrollView>();
    int rows = (BranchPairSetup::MAXLEVEL + kColumns - 1) / kColumns;
    ElementDef contentDef{.name = "Content",
                          .anchorMin = {0.5f, 1},
                          .anchorMax = {0.5f, 1},
                          .pivot = {0.5f, 1},
                          .size = {kGridPadding * 2 + kCell.x * kColumns, kGridPadding * 2 + kCell.y * rows}};
    GameObject& content = CreateElement(scene, view, contentDef);
    parts.scroll->content = content.GetComponent<RectTransform>();
    for (int level = 1; level <= BranchPairSetup::MAXLEVEL; ++level) {
        SelectLevel& button = BuildLevelButton(scene, content, level);
        button.SetLevel(level);
        parts.buttons.push_back(&button);
    }
}

void BuildPlayDialog(Scene& scene, GameObject& canvas, LevelSelectController& controller) {
    GameObject& menu = CreateElement(scene, canvas, Stretch("ConfirmPlayMenu"));
    CreateDimmer(scene, menu);
    Image& panel =
        CreateImage(scene, menu, {.name = "ConfirmPlayPopup", .size = kDialogSize}, "art/panel.svg");
    GameObject& popup = panel.gameObject();
    controller.ConfirmPlayMenu = &menu;
    controller.ConfirmPlayPopup = &popup;
    controller.LevelText =
        &CreateText(scene, popup, {.name = "LevelText", .position = {0, 118}, .size = {300, 50}},
                    {.text = "Level : 01", .fontSize = 34, .color = kCaptionColor, .outline = false});
    for (int i = 0; i < 3; ++i) {
        float lift = i == 1 ? 12.0f : 0.0f;
        ElementDef slot{.name = "StarSlot" + std::to_string(i),
                        .position = {(i - 1) * 82.0f, 40 + lift},
                        .size = {72, 72}};
        Image& empty = CreateImage(scene, popup, slot, "art/star_empty.svg");
        Image& lit = CreateImage(scene, empty.gameObject(), Stretch("Star"), "");
        lit.sprite = MakeSprite("art/star.svg", slot.size);
        controller.HighestStars[i] = &lit.gameObject();
    }
    controller.HighScoreText =
        &CreateText(scene, popup, {.name = "HighScore", .position = {0, -30}, .size = {300, 40}},
                    {.text = "Highscore: 0", .fontSize = 24, .color = kCaptionColor, .outline = false});
    Ref<LevelSelectController> map(controller);
    controller.PlayButton =
        &CreateButton(scene, popup, {.name = "PlayButton", .position = {0, -104}, .size = {200, 70}},
                      "art/button_green.svg", "Play", [map] {
                          if (map) map->PlayGame();
                      });
    CreateIconButton(scene, popup,
                     {.name = "CloseButton",
                      .position = {kDialogSize.x / 2 - 22, kDialogSize.y / 2 - 22},
                      .size = {56, 56}},
                     "close", [map] {
                         if (map) map->ClosePlayDialog();
                     });
    menu.SetActive(false);
}

}  // namespace

void BuildLevelSelectScene(Scene& scene) {
    CreateMainCamera(scene);
    CreateBaseManager(scene);
    EnsureThirdPartyLibs(scene);
    GameObject& canvas = CreateCanvas(scene, "Canvas");
    CreateImage(scene, canvas, Stretch("Background"), "art/background_map.svg");
    auto& controller = scene.CreateObject("LevelSelectController").AddComponent<LevelSelectController>();
    MapParts parts{.controller = &controller};
    BuildGrid(scene, canvas, parts);
    BuildTopBar(scene, canvas, controller);
    BuildPlayDialog(scene, CreateCanvas(scene, "DialogCanvas", 10), controller);
    controller.mapView = parts.scroll;
    controller.columns = kColumns;
    for (SelectLevel* button : parts.buttons) controller.levelButtons.emplace_back(button);
}

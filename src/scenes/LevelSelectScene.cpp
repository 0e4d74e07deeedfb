/*
 * Builds the level map's scene: a scrolling strip of tiles with the level buttons and the squirrel
 * icon, clouds and a top bar over it, the play dialog and the loading cover. The controller and
 * the button loader are created first, because the builders store the elements they make in them.
 * BuildMap has to run before the clouds and the map's focus group are set up, as these use its
 * button list and scrolling content. Map, dialog and cover sit on separate canvases. Presses reach
 * the controller through references that are tested before use.
 */
#include "scenes/LevelSelectScene.h"

#include <string>

#include "ads/ThirdPartyLibs.h"
#include "audio/BaseManager.h"
#include "bubble/MovingQueue.h"
#include "decor/CustomToggle.h"
#include "decor/MultiResolution.h"
#include "decor/ParallaxScrolling.h"
#include "decor/RandomBackground.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/FpsOverlay.h"
#include "scenes/LevelMapLayout.h"
#include "scenes/LevelSelectController.h"
#include "scenes/MapCloud.h"
#include "scenes/MapMarker.h"
#include "scenes/SelectLevel.h"
#include "scenes/SoundToggle.h"
#include "scenes/UiFactory.h"

using namespace engine;

namespace {

// Layout of the map screen, design pixels.
constexpr float kTopBarHeight = 90;
constexpr float kButtonSize = 76;
constexpr float kStarSize = 22;
constexpr Vec2 kIconSize{56, 70};
constexpr Vec2 kDialogSize{360, 340};
constexpr Vec2 kLoadingBarSize{320, 36};
const Color kCaptionColor{0.45f, 0.27f, 0.12f, 1};
// Clouds drifting over the map: start x, height on screen, speed (px/s), size share.
struct CloudDef {
    float x, y, speed, scale;
};
// The signs differ, so the clouds do not all drift the same way.
constexpr CloudDef kClouds[] = {{-120, 640, 9, 0.9f}, {150, 430, -6, 0.7f}, {40, 230, 7, 1.1f}};

/// A map element anchored at the content's bottom centre, at map point p (x from the strip's
/// left edge), its transform on the same point in map units.
GameObject& CreateMapElement(Scene& scene, GameObject& content, const std::string& name, Vec2 p, Vec2 size,
                             Vec2 pivot = {0.5f, 0.5f}) {
    // Strip x counts from the left edge and anchored x from the centre, so half the width comes
    // off: 360 becomes 120.
    GameObject& object = CreateElement(scene, content,
                                       {.name = name,
                                        .anchorMin = {0.5f, 0},
                                        .anchorMax = {0.5f, 0},
                                        .pivot = pivot,
                                        .position = {p.x - level_map::kWidth / 2, p.y},
                                        .size = size});
    // The same point at 100 pixels a unit: (120, 500) becomes (1.2, 5). The controller places the
    // icon and records visits by these transform positions, so they must agree with the rectangle.
    object.transform().localPosition = {(p.x - level_map::kWidth / 2) / MapMarker::kPixelsPerUnit,
                                        p.y / MapMarker::kPixelsPerUnit, 0};
    return object;
}

void BuildTopBar(Scene& scene, GameObject& canvas, LevelSelectController& controller,
                 std::vector<Ref<Button>>& focusOrder) {
    ElementDef barDef{.name = "TopBar",
                      .anchorMin = {0, 1},
                      .anchorMax = {1, 1},
                      .pivot = {0.5f, 1},
                      .size = {0, kTopBarHeight}};
    Image& bar = CreateImage(scene, canvas, barDef, "art/hud_bar.svg");
    // A starting caption in the form ShowSceneInView writes. That method takes over once loading
    // is done.
    controller.SceneCaption =
        &CreateText(scene, bar.gameObject(), {.name = "Caption", .position = {0, 8}, .size = {300, 50}},
                    {.text = Fill("%s 1-20", {Tr(level_map::SceneTitle(0))}), .fontSize = 30});
    // The callback holds a Ref and tests it, so a press after the controller is gone does nothing.
    Ref<LevelSelectController> map(controller);
    Button& back = CreateIconButton(scene, bar.gameObject(),
                                    {.name = "BackButton",
                                     .anchorMin = {0, 0.5f},
                                     .anchorMax = {0, 0.5f},
                                     .position = {44, 8},
                                     .size = {60, 60}},
                                    "home", [map] {
                                        if (map) map->BackToHomeScene();
                                    });
    auto& sound = CreateSoundToggle(scene, bar.gameObject(),
                                    {.name = "SoundButton",
                                     .anchorMin = {1, 0.5f},
                                     .anchorMax = {1, 0.5f},
                                     .position = {-44, 8},
                                     .size = {60, 60}});
    // The order here is the order in which the keys reach these two after the levels: sound first,
    // then home.
    focusOrder.emplace_back(sound.gameObject().GetComponent<Button>());
    focusOrder.emplace_back(back);
}

// Builds one level's node and hands its parts to SelectLevel, which holds both face sprites, the
// glow, the number and the stars. The caller takes the button from the returned component.
SelectLevel& BuildLevelButton(Scene& scene, GameObject& content, int level) {
    Vec2 size{kButtonSize, kButtonSize};
    GameObject& object = CreateMapElement(scene, content, "Level-" + std::to_string(level),
                                          level_map::LevelPoint(level), size);
    auto& face = object.AddComponent<Image>();
    face.sprite = MakeSprite("art/level_button.svg", size);
    auto& button = object.AddComponent<Button>();
    button.targetGraphic = &face;
    // A locked level shows its own padlocked art, solid: the disabled dimming would make it
    // look see-through rather than locked.
    button.disabledColor = Color::White();
    auto& select = object.AddComponent<SelectLevel>();
    select.button = &button;
    select.face = &face;
    select.openSprite = face.sprite;
    select.lockedSprite = MakeSprite("art/level_button_locked.svg", size);
    Image& glow =
        CreateImage(scene, object, {.name = "Current", .size = size * 1.6f}, "art/level_current.svg");
    // The glow is 1.6 times the button, about 122 pixels wide, so it would catch presses outside
    // the button's face.
    glow.raycastTarget = false;
    // Hidden until PlaceIcon lights the one on the player's highest level.
    glow.gameObject().SetActive(false);
    select.Highlight = &glow.gameObject();
    select.MapName = &CreateText(scene, object, {.name = "Number", .position = {0, 3}, .size = {70, 44}},
                                 {.text = std::to_string(level), .fontSize = 30});
    // The row hangs under the button, its lowest star ending 59 below the button's centre. Levels
    // are about 101 apart in height, so it clears the button beneath, whose top is 38 above its
    // own centre. Larger buttons or stars would use up this gap of about 4 pixels.
    GameObject& stars = CreateElement(
        scene, object,
        {.name = "Stars", .position = {0, -kButtonSize / 2 - 6}, .size = {kStarSize * 3, kStarSize}});
    select.StarContainer = &stars;
    for (int i = 0; i < 3; ++i) {
        // The slots stand at -22, 0 and 22, the middle one 4 lower, so the row sags a little.
        ElementDef slot{.name = "Slot" + std::to_string(i),
                        .position = {(i - 1) * kStarSize, i == 1 ? -4.0f : 0.0f},
                        .size = {kStarSize, kStarSize}};
        Image& empty = CreateImage(scene, stars, slot, "art/star_empty.svg");
        empty.raycastTarget = false;
        // The lit star is a child lying over the empty one, so switching it off uncovers the empty
        // star. That is why Stars holds the lit images alone.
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

/// The scroll view, the map's tiles, its 120 buttons and the squirrel icon.
void BuildMap(Scene& scene, GameObject& canvas, LevelSelectController& controller, BranchPairSetup& loader) {
    // View and content are both anchored and pivoted at their bottom edge. That makes offset 0
    // show the foot of the map and negative offsets show higher parts, which the controller's
    // scrolling sums rely on.
    GameObject& view = CreateElement(scene, canvas,
                                     {.name = "MapView",
                                      .anchorMin = {0.5f, 0},
                                      .anchorMax = {0.5f, 0},
                                      .pivot = {0.5f, 0},
                                      .position = {0, -level_map::kViewBelowScreen},
                                      .size = {level_map::kWidth, level_map::kViewHeight}});
    auto& scroll = view.AddComponent<ScrollView>();
    GameObject& content = CreateElement(scene, view,
                                        {.name = "Content",
                                         .anchorMin = {0.5f, 0},
                                         .anchorMax = {0.5f, 0},
                                         .pivot = {0.5f, 0},
                                         .size = {level_map::kWidth, level_map::kContentHeight}});
    scroll.content = content.GetComponent<RectTransform>();
    // The controller and the scroll view share this rectangle: when the controller writes its
    // anchored position, the map scrolls.
    controller.rt = scroll.content;
    controller.mapView = &scroll;
    // Tiles: drawn (and rasterised) only while they are in view.
    for (int t = 0; t < level_map::kTileCount; ++t) {
        // A tile is placed by its bottom edge, so tile 3 covers 1560 to 2080 and tile 4 starts
        // right there.
        Vec2 bottom{level_map::kWidth / 2, t * level_map::kTileHeight};
        GameObject& tile = CreateMapElement(scene, content, "Tile-" + std::to_string(t), bottom,
                                            {level_map::kWidth, level_map::kTileHeight}, {0.5f, 0});
        auto& image = tile.AddComponent<Image>();
        image.sprite = MakeSprite(level_map::TileAsset(t), {level_map::kWidth, level_map::kTileHeight});
        image.raycastTarget = false;
    }
    // Levels must be added in rising order: the controller finds level n at index n - 1. Coming
    // after the tiles, the buttons lie over the art.
    for (int level = 1; level <= BranchPairSetup::MAXLEVEL; ++level)
        loader.ButtonList.emplace_back(BuildLevelButton(scene, content, level).button);
    // The icon's tip stands on its point.
    GameObject& icon =
        CreateMapElement(scene, content, "SquirrelIcon", level_map::LevelPoint(1), kIconSize, {0.5f, 0.02f});
    // Level 1 is just a starting place; PlaceIcon moves the icon when loading is done.
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.sprite = MakeSprite("art/map_squirrel_icon.svg", kIconSize);
    // The icon's tip stands 25 pixels above a button's centre, still inside its 38 pixel half
    // height, so the icon would otherwise take presses meant for the level.
    iconImage.raycastTarget = false;
    // MovingIcon looks this component up to walk the icon. The MapMarker beside it keeps the
    // icon's rectangle on the moving transform; PutIconAt uses it as well.
    icon.AddComponent<MovingQueue>();
    icon.AddComponent<MapMarker>();
    controller.SquirrelIcon = &icon;
}

void BuildClouds(Scene& scene, GameObject& canvas, const BranchPairSetup& loader) {
    // The layer belongs to the canvas and not to the map's content, so the clouds keep their
    // height on screen while the map scrolls beneath them.
    GameObject& layer = CreateElement(scene, canvas, Stretch("Clouds"));
    int i = 0;
    for (const CloudDef& c : kClouds) {
        Vec2 size = Vec2{160, 70} * c.scale;
        Image& cloud = CreateImage(scene, layer,
                                   {.name = "Cloud" + std::to_string(i++),
                                    .anchorMin = {0.5f, 0},
                                    .anchorMax = {0.5f, 0},
                                    .position = {c.x, c.y},
                                    .size = size},
                                   "art/cloud.svg", Color{1, 1, 1, 0.55f});
        // Clouds pass over level buttons and must not block presses on them.
        cloud.raycastTarget = false;
        auto& drift = cloud.gameObject().AddComponent<ParallaxScrolling>();
        drift.Velocity = {c.speed, 0};
        drift.VerticalParallax = true;
        // The limits are x positions, whatever the field's name says: half the strip plus one
        // cloud width on either side. The first cloud is 144 wide, so it gets -384 to 384, and at
        // both ends it is wholly off the strip.
        drift.VerticalLimit = {-level_map::kWidth / 2 - size.x, level_map::kWidth / 2 + size.x};
        auto& clear = cloud.gameObject().AddComponent<MapCloud>();
        clear.image = &cloud;
        // A pointer to the loader's own list, not a copy, so the loader has to live as long as the
        // clouds do.
        clear.buttons = &loader.ButtonList;
        clear.alpha = cloud.color.a;
    }
}

// Adds a focus group to holder with a hidden ring under ringParent. The ring moves with that
// parent: with the scrolling content on the map, with the growing popup in the dialog. The caller
// still has to fill in the buttons.
FocusGroup& AddFocus(Scene& scene, GameObject& holder, GameObject& ringParent, int priority) {
    auto& focus = holder.AddComponent<FocusGroup>();
    focus.priority = priority;
    Image& ring = CreateImage(scene, ringParent, {.name = "FocusRing"}, "art/focus_ring.svg");
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    focus.ring = &ring.gameObject();
    return focus;
}

void BuildPlayDialog(Scene& scene, GameObject& canvas, LevelSelectController& controller) {
    // The menu holds the dimmer and the panel, so switching it off hides both. The clips scale the
    // popup alone, which leaves the dimmer at full size while the panel grows or shrinks.
    GameObject& menu = CreateElement(scene, canvas, Stretch("ConfirmPlayMenu"));
    CreateDimmer(scene, menu);
    Image& panel =
        CreateImage(scene, menu, {.name = "ConfirmPlayPopup", .size = kDialogSize}, "art/panel.svg");
    GameObject& popup = panel.gameObject();
    controller.ConfirmPlayMenu = &menu;
    controller.ConfirmPlayPopup = &popup;
    // The level, score and stars set up here are stand-by values; OpenPlayDialog writes the queued
    // level's own before the menu is shown.
    controller.LevelText = &CreateText(
        scene, popup, {.name = "LevelText", .position = {0, 118}, .size = {300, 50}},
        {.text = Fill(Tr("Level : %s"), {"01"}), .fontSize = 34, .color = kCaptionColor, .outline = false});
    for (int i = 0; i < 3; ++i) {
        // The middle star stands 12 higher than its neighbours. Slots of 72 at a step of 82 leave
        // 10 pixels between them.
        float lift = i == 1 ? 12.0f : 0.0f;
        ElementDef slot{.name = "StarSlot" + std::to_string(i),
                        .position = {(i - 1) * 82.0f, 40 + lift},
                        .size = {72, 72}};
        Image& empty = CreateImage(scene, popup, slot, "art/star_empty.svg");
        Image& lit = CreateImage(scene, empty.gameObject(), Stretch("Star"), "");
        lit.sprite = MakeSprite("art/star.svg", slot.size);
        // As on the level buttons, the lit star covers the empty one, and OpenPlayDialog switches
        // on as many as were earned.
        controller.HighestStars[i] = &lit.gameObject();
    }
    controller.HighScoreText = &CreateText(
        scene, popup, {.name = "HighScore", .position = {0, -30}, .size = {300, 40}},
        {.text = Fill(Tr("Highscore: %s"), {"0"}), .fontSize = 24, .color = kCaptionColor, .outline = false});
    Ref<LevelSelectController> map(controller);
    controller.PlayButton =
        &CreateButton(scene, popup, {.name = "PlayButton", .position = {0, -104}, .size = {200, 70}},
                      "art/button_green.svg", Tr("Play"), [map] {
                          if (map) map->PlayGame();
                      });
    // The centre is 22 pixels in from the panel's top right corner, at (158, 148). With a half
    // size of 28 the button sticks out 6 pixels past both edges.
    Button& close = CreateIconButton(scene, popup,
                                     {.name = "CloseButton",
                                      .position = {kDialogSize.x / 2 - 22, kDialogSize.y / 2 - 22},
                                      .size = {56, 56}},
                                     "close", [map] {
                                         if (map) map->ClosePlayDialog();
                                     });
    // The priority of 10 sets the dialog apart from the map's group, which has 0 and stays in the
    // scene while the dialog is open.
    FocusGroup& focus = AddFocus(scene, menu, popup, 10);
    focus.buttons = {controller.PlayButton, Ref<Button>(close)};
    controller.dialogFocus = &focus;
    // Switched off last, when its parts are built and linked; OpenPlayDialog switches it on.
    menu.SetActive(false);
}

void BuildLoadingCover(Scene& scene, LevelSelectController& controller) {
    // At 20 this canvas lies over the dialog's, which has 10, so a dialog queued from another
    // scene cannot show through while the map loads.
    GameObject& cover = CreateCanvas(scene, "LoadingCanvas", 20);
    Image& backdrop = CreateImage(scene, cover, Stretch("Background"), "art/background_home.svg");
    backdrop.raycastTarget = true;  // the map under it takes no presses while it loads
    CreateImage(scene, cover, {.name = "Title", .position = {0, 120}, .size = {400, 200}}, "art/title.svg");
    CreateText(scene, cover, {.name = "Loading", .position = {0, -90}, .size = {400, 40}},
               {.text = Tr("Loading..."), .fontSize = 26});
    ElementDef barDef{.name = "LoadingBarBack", .position = {0, -140}, .size = kLoadingBarSize};
    Image& back = CreateImage(scene, cover, barDef, "art/starbar_back.svg");
    Image& fill = CreateImage(scene, back.gameObject(), Stretch("LoadingBarFill"), "art/starbar_fill.svg");
    fill.sprite = MakeSprite("art/starbar_fill.svg", kLoadingBarSize);
    // Filled mode makes fillAmount decide how much of the bar is drawn. The controller's Update
    // raises it from 0.
    fill.filled = true;
    fill.fillAmount = 0;
    controller.LoadingBar = &fill;
    // Update hides the whole canvas, and with it the backdrop that takes the presses, once the bar
    // is full and the buttons are set up.
    controller.LoadingCanvas = &cover;
}

}  // namespace

// Puts the scene together from the back to the front: backdrop, map, clouds and top bar on the
// main canvas, then the dialog, then the loading cover. Keep BuildMap ahead of the focus setup,
// which reads the controller's mapView and rt and the loader's finished button list.
void BuildLevelSelectScene(Scene& scene) {
    CreateMainCamera(scene);
    EnsureFpsOverlay(scene);
    CreateBaseManager(scene);
    EnsureThirdPartyLibs(scene);
    auto& controller = scene.CreateObject("LevelSelectController").AddComponent<LevelSelectController>();
    auto& loader = scene.CreateObject("BranchPairSetup").AddComponent<BranchPairSetup>();
    controller.mapLoader = &loader;

    GameObject& canvas = CreateCanvas(scene, "Canvas");
    // Behind the map: the map's grass, kept to the play area's shape (MultiResolution).
    Image& backdrop =
        CreateImage(scene, canvas, {.name = "Backdrop", .size = {480, 800}}, "art/background_map.svg");
    backdrop.gameObject().AddComponent<MultiResolution>();
    auto& pick = backdrop.gameObject().AddComponent<RandomBackground>();
    pick.background = &backdrop;
    // Both choices are made at the backdrop's own 480 by 800, so either fits without a change of
    // size.
    pick.bgs = {MakeSprite("art/background_map.svg", {480, 800}),
                MakeSprite("art/background_home.svg", {480, 800})};
    BuildMap(scene, canvas, controller, loader);
    BuildClouds(scene, canvas, loader);
    // Collects the bar's buttons, to be added behind the levels in the key order below.
    std::vector<Ref<Button>> topBar;
    BuildTopBar(scene, canvas, controller, topBar);

    // The keys walk the playable levels along the path (up is the next level), then the
    // sound and home buttons.
    GameObject& mapView = controller.mapView->gameObject();
    FocusGroup& focus = AddFocus(scene, mapView, controller.rt->gameObject(), 0);
    // The group gets its own copy, so adding the top bar's buttons leaves ButtonList with levels
    // alone, and the controller's lookup by level number still holds.
    focus.buttons = loader.ButtonList;
    focus.buttons.insert(focus.buttons.end(), topBar.begin(), topBar.end());
    focus.nextKeys = {Key::Up, Key::Right};
    focus.previousKeys = {Key::Down, Key::Left};
    Ref<LevelSelectController> map(controller);
    // This is also called for the sound and home buttons; ScrollToShow ignores them because they
    // are not on the map's content.
    focus.onFocusChanged = [map](Button& button) {
        if (map) map->ScrollToShow(button);
    };
    controller.mapFocus = &focus;

    BuildPlayDialog(scene, CreateCanvas(scene, "DialogCanvas", 10), controller);
    BuildLoadingCover(scene, controller);
}

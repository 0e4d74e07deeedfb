// The game scene's HUD, in design pixels of the canvas.
#include <memory>
#include <string>

#include "bubble/BubbleTemplates.h"
#include "bubble/SquirrelCounterController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameSceneValues.h"
#include "scenes/GoalBanner.h"
#include "scenes/TipCard.h"
#include "scenes/UiFactory.h"
#include "scenes/UiWorldLink.h"

using namespace engine;
using V = GameSceneValues;

namespace {

constexpr Vec2 kTopCentre{0.5f, 1};
const Color kInk{0.42f, 0.25f, 0.1f, 1};
const Color kTitleInk{0.85f, 0.38f, 0.08f, 1};
// Gives both the clip's length and the last key of its tracks, so that growing, turning and fading
// end together.
constexpr float kStarBurstSeconds = 0.8f;

// Both anchors lie on one point, so `size` is the element's real size and `position` its offset
// from the middle of the parent's top edge. A negative y moves it down.
ElementDef TopCentre(std::string name, Vec2 position, Vec2 size) {
    return {.name = std::move(name),
            .anchorMin = kTopCentre,
            .anchorMax = kTopCentre,
            .position = position,
            .size = size};
}

// Ties an element's place on the canvas to its transform. The star markers and the squirrels'
// target let the transform follow the element, so world objects can find them; the star burst goes
// the other way and shows where its transform is put.
void LinkToWorld(GameObject& element, UiWorldLink::Mode mode) {
    element.AddComponent<UiWorldLink>().mode = mode;
}

// An endless run's score grows to seven digits beside the progress bar, so it is set smaller.
int ScoreFont() {
    return GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE ? V::ENDLESS_SCORE_FONT : V::SCORE_FONT;
}

void BuildCaptionAndScore(Scene& scene, GameObject& hud, GameplayController& controller) {
    Text& caption = CreateText(scene, hud,
                               {.name = "txtLevel",
                                .anchorMin = {0, 1},
                                .anchorMax = {0, 1},
                                .pivot = {0, 0.5f},
                                .position = V::LEVEL_CAPTION_POSITION,
                                .size = V::LEVEL_CAPTION_SIZE},
                               {.text = Fill(Tr("Level : %s"), {"1"}),
                                .fontSize = V::LEVEL_CAPTION_FONT,
                                .alignment = TextAlign::MiddleLeft});
    // The number 1 fills the caption until the controller writes its labels. This list also holds
    // the pause menu's caption, so both name the same level.
    controller.txtLevelLabels.push_back(&caption);

    GameObject& board =
        CreateElement(scene, hud, TopCentre("ScoreBoard", V::SCORE_BOARD_POSITION, V::SCORE_BOARD_SIZE));
    controller.RECT_ScoreBoard = board.GetComponent<RectTransform>();
    // The text is a child stretched over the board, so it keeps to the board wherever that is
    // moved.
    controller.txtScore = &CreateText(scene, board, Stretch("txtScore"),
                                      {.text = "0", .fontSize = ScoreFont(), .display = true});
}

// Builds one marker as two pictures, the empty star and a lit one over it. It is anchored to the
// bar's left end without a position of its own, so the three markers lie on the same spot until
// they are moved through StarTargetFlags.
GameObject& BuildStarMarker(Scene& scene, GameObject& bar, int index) {
    ElementDef def{.name = "StarTarget" + std::to_string(index),
                   .anchorMin = {0, 0.5f},
                   .anchorMax = {0, 0.5f},
                   .size = {V::STAR_MARKER_SIZE, V::STAR_MARKER_SIZE}};
    Image& slot = CreateImage(scene, bar, def, "art/star_empty.svg");
    Image& lit = CreateImage(scene, slot.gameObject(), Stretch("Lit"), "");
    lit.sprite = MakeSprite("art/star.svg", def.size);
    // The lit star pops up when its threshold is reached.
    lit.gameObject().transform().localScale = {0, 0, 0};
    // The lit star is hidden twice, by its zero scale and by being inactive, so whatever lights it
    // has to undo both.
    lit.gameObject().SetActive(false);
    LinkToWorld(slot.gameObject(), UiWorldLink::Mode::TransformFollowsUi);
    return slot.gameObject();
}

// Later children are drawn over earlier ones, so the order is track, fill, markers: the fill
// covers the track and the stars stay visible on top of both.
void BuildStarBar(Scene& scene, GameObject& hud, GameplayController& controller) {
    Vec2 size{V::STAR_BAR_WIDTH, V::STAR_BAR_HEIGHT};
    GameObject& bar = CreateElement(scene, hud, TopCentre("ProgressBar", V::PROGRESS_BAR_POSITION, size));
    controller.RECT_ProgressBar = bar.GetComponent<RectTransform>();
    CreateImage(scene, bar, Stretch("Track"), "").sprite = MakeSprite("art/starbar_back.svg", size);
    Image& fill = CreateImage(scene, bar, Stretch("Starbar"), "");
    fill.sprite = MakeSprite("art/starbar_fill.svg", size);
    fill.filled = true;
    // The bar starts empty; the controller gets the fill picture through Starbar to raise this
    // amount.
    fill.fillAmount = 0;
    controller.Starbar = &fill;
    for (int i = 0; i < 3; ++i) controller.StarTargetFlags[i] = &BuildStarMarker(scene, bar, i);
}

void BuildSquirrelCounter(Scene& scene, GameObject& hud, GameplayController& controller) {
    // The three children made below have to keep their order, which the numbers beside them
    // record. A further child belongs after them.
    GameObject& counter = CreateElement(
        scene, hud, TopCentre("SquirrelCounter", V::SQUIRREL_COUNTER_POSITION, V::SQUIRREL_COUNTER_SIZE));
    counter.AddComponent<SquirrelCounterController>().facePrefab = SquirrelFacePrefab;
    float icon = V::SQUIRREL_COUNTER_SIZE.y;
    // Half the icon's width from the left edge puts its side flush with the counter: an icon of 40
    // has its centre at 20.
    ElementDef iconDef{.name = "Icon",
                       .anchorMin = {0, 0.5f},
                       .anchorMax = {0, 0.5f},
                       .position = {icon / 2, 0},
                       .size = {icon, icon}};
    CreateImage(scene, counter, iconDef, "art/squirrel_face.svg");  // child 0
    // The anchors span the counter, so a negative size is taken off its width. With a counter 120
    // wide and 40 high the text starts at 46, 6 past the icon, and is 120 - 46 = 74 wide.
    controller.txtCounter = &CreateText(scene, counter,
                                        {.name = "txtCounter",
                                         .anchorMin = {0, 0},
                                         .anchorMax = {1, 1},
                                         .pivot = {0, 0.5f},
                                         .position = {icon + 6, 0},
                                         .size = {-icon - 6, 0}},
                                        {.text = "0/1",
                                         .fontSize = V::SQUIRREL_COUNTER_FONT,
                                         .alignment = TextAlign::MiddleLeft});  // child 1
    iconDef.name = "FaceTarget";  // child 2: where the freed squirrels' faces fly
    // Reuses the icon's place and size but has no picture, so the faces end their flight on the
    // icon.
    LinkToWorld(CreateElement(scene, counter, iconDef), UiWorldLink::Mode::TransformFollowsUi);
    controller.SquirrelCounter = &counter;
}

void BuildPauseButton(Scene& scene, GameObject& hud, GameSceneController& menus) {
    // The handler holds a Ref, so a press after the menus' controller is gone does nothing.
    Ref<GameSceneController> target(menus);
    ElementDef def{.name = "PauseButton",
                   .anchorMin = {1, 1},
                   .anchorMax = {1, 1},
                   .position = V::PAUSE_BUTTON_POSITION,
                   .size = {V::PAUSE_BUTTON_SIZE, V::PAUSE_BUTTON_SIZE}};
    menus.PauseButton = &CreateIconButton(scene, hud, def, "pause", [target] {
        if (target) target->PauseGame();
    });
}

// The text style of the cards: no outline, and empty until the card's component fills it in.
Text& PlainText(Scene& scene, GameObject& parent, const ElementDef& def, int font, Color color,
                TextAlign align = TextAlign::MiddleCenter, bool bold = true) {
    return CreateText(
        scene, parent, def,
        {.text = "", .fontSize = font, .color = color, .alignment = align, .bold = bold, .outline = false});
}

void BuildGoalBanner(Scene& scene, GameObject& hud, GameplayController& controller) {
    const Vec2 size = V::GOAL_BANNER_SIZE;
    Image& banner =
        CreateImage(scene, hud, {.name = "GoalBanner", .position = V::GOAL_BANNER_POSITION, .size = size},
                    "art/panel.svg");
    // The banner takes no pointer hits, so a tap on it is not caught by the picture.
    banner.raycastTarget = false;
    // Sits on the HUD rather than on the banner, so that switching the banner off does not switch
    // off the component that has to show it.
    auto& goal = hud.AddComponent<GoalBanner>();
    goal.controller = &controller;
    goal.banner = &banner.gameObject();
    GameObject& b = banner.gameObject();
    // The four lines are placed from the banner's centre. The title's box reaches from 23 to 73
    // and the goal's from -26 to 10, which leaves 13 between them, so a larger box needs its
    // neighbours moved as well.
    goal.txtChapter = &PlainText(scene, b, {.name = "txtChapter", .position = {0, 82}, .size = {size.x, 28}},
                                 V::GOAL_SHOTS_FONT, kTitleInk);
    goal.txtTitle = &PlainText(scene, b, {.name = "txtTitle", .position = {0, 48}, .size = {size.x, 50}},
                               V::GOAL_TITLE_FONT, kTitleInk);
    goal.txtTitle->display = true;
    goal.txtGoal = &PlainText(scene, b, {.name = "txtGoal", .position = {0, -8}, .size = {size.x, 36}},
                              V::GOAL_TEXT_FONT, kInk);
    goal.txtShots = &PlainText(scene, b, {.name = "txtShots", .position = {0, -50}, .size = {size.x, 30}},
                               V::GOAL_SHOTS_FONT, kInk);
    b.SetActive(false);
}

void BuildTipCard(Scene& scene, GameObject& hud, GameplayController& controller) {
    const Vec2 size = V::TIP_CARD_SIZE;
    Image& card = CreateImage(scene, hud, {.name = "TipCard", .position = V::TIP_CARD_POSITION, .size = size},
                              "art/panel.svg");
    card.raycastTarget = false;
    GameObject& c = card.gameObject();
    // Kept on the HUD for the same reason as the goal banner's component: the card itself is
    // switched off.
    auto& tips = hud.AddComponent<TipCard>();
    tips.controller = &controller;
    tips.card = &c;
    tips.iconSize = V::TIP_ICON_SIZE;
    // Positions count from the card's centre, so -size.x / 2 is its left edge, followed by a
    // margin of 22 and half the icon. A card 400 wide with an icon of 60 gives -200 + 22 + 30 =
    // -148.
    const float iconX = -size.x / 2 + 22 + V::TIP_ICON_SIZE / 2;
    const ElementDef iconDef{
        .name = "Icon", .position = {iconX, 0}, .size = {V::TIP_ICON_SIZE, V::TIP_ICON_SIZE}};
    tips.icon = &CreateImage(scene, c, iconDef, "");
    // A second picture stretched over the icon as its child, so it shares the icon's place and
    // size.
    tips.overlay = &CreateImage(scene, tips.icon->gameObject(), Stretch("Overlay"), "");
    const float textLeft = iconX + V::TIP_ICON_SIZE / 2 + 14;
    // The text runs up to 18 before the right edge. In the same example it starts at -148 + 30 +
    // 14 = -104 and is 200 - 18 + 104 = 286 wide, ending at 182.
    const float textWidth = size.x / 2 - 18 - textLeft;
    const ElementDef title{.name = "txtTitle",
                           .anchorMin = {0.5f, 0.5f},
                           .anchorMax = {0.5f, 0.5f},
                           .pivot = {0, 0.5f},
                           .position = {textLeft, 26},
                           .size = {textWidth, 30}};
    tips.txtTitle = &PlainText(scene, c, title, V::TIP_TITLE_FONT, kTitleInk, TextAlign::MiddleLeft);
    // Copying the title keeps its anchors and left pivot, so both texts start at the same x.
    ElementDef line = title;
    line.name = "txtLine";
    line.position = {textLeft, -14};
    line.size = {textWidth, 44};
    tips.txtLine = &PlainText(scene, c, line, V::TIP_LINE_FONT, kInk, TextAlign::MiddleLeft, false);
    c.SetActive(false);
}

// The burst grows from 0.3 to 1.6 of its size while it turns. It fades slowly at first, from 1 to
// 0.9 in 0.3 seconds, and loses the rest in the 0.5 seconds left, so it is still bright while it
// spreads.
ClipPtr StarBurstClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Burst";
    clip->length = kStarBurstSeconds;
    clip->tracks = {
        {.path = "", .property = AnimProperty::Scale, .keys = {{0, 0.3f}, {kStarBurstSeconds, 1.6f}}},
        {.path = "", .property = AnimProperty::Rotation, .keys = {{0, 0}, {kStarBurstSeconds, 120}}},
        {.path = "",
         .property = AnimProperty::Alpha,
         .keys = {{0, 1}, {0.3f, 0.9f}, {kStarBurstSeconds, 0}}}};
    return clip;
}

/// The star burst: a UI element on the effect canvas that shows at the world point its
/// transform is given, so it draws over the HUD and the menus.
ObjectTemplate StarBurstTemplate(Ref<GameObject> effectCanvas) {
    // Made once and shared by the bursts. Being static, it can be used in the lambda without a
    // capture.
    static const ClipPtr clip = StarBurstClip();
    return [effectCanvas](Scene& scene) -> Ref<GameObject> {
        // A burst asked for after the canvas is gone yields an empty Ref, so a caller has to check
        // what it gets.
        if (!effectCanvas) return {};
        Vec2 size{V::STAR_EFFECT_SIZE, V::STAR_EFFECT_SIZE};
        Image& burst = CreateImage(scene, *effectCanvas, {.name = "StarEffect", .size = size},
                                   "art/effect_burst.svg", Color{1, 0.85f, 0.2f, 1});
        burst.raycastTarget = false;
        LinkToWorld(burst.gameObject(), UiWorldLink::Mode::UiFollowsTransform);
        auto& animator = burst.gameObject().AddComponent<Animator>();
        animator.AddState("Burst", clip);
        return burst.gameObject();
    };
}

}  // namespace

// Builds the HUD from back to front and hands its parts to the two controllers as it goes. It
// therefore has to run before they use fields such as Starbar or PauseButton.
void BuildHud(Scene& scene, GameplayController& controller, GameSceneController& menus) {
    GameObject& hud = CreateCanvas(scene, "HudCanvas", V::HUD_CANVAS_ORDER);
    // Anchored to both sides with a width of 0, the bar is as wide as the canvas. The pivot on its
    // top edge makes it hang down from the top of the screen.
    CreateImage(scene, hud,
                {.name = "HudBar",
                 .anchorMin = {0, 1},
                 .anchorMax = {1, 1},
                 .pivot = {0.5f, 1},
                 .size = {0, V::HUD_BAR_HEIGHT}},
                "")
        .sprite = MakeSprite("art/hud_bar.svg", {480, V::HUD_BAR_HEIGHT});
    BuildCaptionAndScore(scene, hud, controller);
    BuildStarBar(scene, hud, controller);
    BuildSquirrelCounter(scene, hud, controller);
    BuildPauseButton(scene, hud, menus);
    BuildGoalBanner(scene, hud, controller);
    BuildTipCard(scene, hud, controller);
    // The bursts get a canvas of their own, whose order alone sets what they cover. The template
    // keeps a Ref to it, so it has to be created first.
    GameObject& effects = CreateCanvas(scene, "EffectCanvas", V::EFFECT_CANVAS_ORDER);
    controller.starEff = StarBurstTemplate(effects);
}

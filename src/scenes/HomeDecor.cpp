#include "scenes/HomeDecor.h"

#include <memory>
#include <string>

#include "decor/DisableAnimator.h"
#include "decor/MeshAnimationAdapter.h"
#include "decor/MultiResolution.h"
#include "decor/PandaRandomAnim.h"
#include "decor/ParallaxScrolling.h"
#include "decor/RandomBackground.h"
#include "decor/StarParticle.h"
#include "level/GlobalData.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Translation.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "scenes/CatRig.h"

using namespace engine;

namespace {

// World layout of the home screen (world units: 8 tall, 100 design px each).
constexpr Vec2 kBackgroundSize{4.8f, 8};
constexpr int kBackgroundOrder = -100;
constexpr Vec3 kCatPosition{-1.45f, -3.25f, 0};
constexpr float kCatScale = 0.85f;
// Over the cat, clear of the Quit button and of the leaves' lanes.
constexpr Vec3 kSpeechPosition{-1.57f, -1.42f, 0};
constexpr Vec2 kSpeechBox{1.25f, 0.4f};
// Dark ink (the menus' own) reads on the pale meadow and on the trees alike.
constexpr Color kSpeechInk{0.42f, 0.25f, 0.1f, 1};
constexpr int kSpeechOrder = 20;

// Drifting clouds (x, height, speed px/s, size share) wrap across the sky; leaves fall and
// start again at the top (x, start height, fall speed px/s, sprite).
struct Drifter {
    // Positions count from the canvas centre, and the sign of the speed gives the direction:
    // positive moves a cloud right, negative moves a leaf down.
    float x, y, speed, scale;
    const char* art;
};
constexpr Drifter kClouds[] = {{-140, 330, 8, 0.8f, "art/cloud.svg"}, {120, 230, 5, 0.6f, "art/cloud.svg"}};
constexpr Drifter kLeaves[] = {{-232, 420, -38, 0.8f, "art/leaf_green.svg"},
                               {170, 250, -30, 1.0f, "art/leaf_orange.svg"},
                               {-60, 80, -45, 0.7f, "art/leaf_green.svg"},
                               {215, -120, -34, 0.9f, "art/leaf_orange.svg"}};
// Both limits lie beyond the 800 px canvas, whose edges are at 400 and -400, so a leaf of at most
// 40 px jumps back while out of sight. The leaf starting at 80 with speed -45 needs about 11.6 s
// to reach -440, and 20 s for each full fall of 900 px after that.
constexpr float kLeafTop = 460, kLeafBottom = -440;
// Falling stars: one lane each across the top of the screen.
constexpr float kStarLanes[] = {-190, -95, 95, 190};
constexpr float kStarGravityScale = 30;  // 294 design px/s² under the world's gravity
constexpr float kStarDrag = 1.2f;        // and a top speed of about 245 px/s

void PlayOnEnable(GameObject& object, ClipPtr clip) {
    auto& animation = object.AddComponent<Animation>();
    animation.clip = std::move(clip);
    // Reads the member and not the parameter, which has been moved from by now.
    animation.AddClip(animation.clip);
    animation.playAutomatically = true;  // from the start each time it is shown again
    animation.Play();
}

}  // namespace

void BuildHomeBackground(Scene& scene) {
    GameObject& object = scene.CreateObject("Background");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = kBackgroundOrder;
    auto& pick = object.AddComponent<RandomBackground>();
    pick.worldBackground = &renderer;
    pick.bgs = {MakeSprite("art/background_home.svg", kBackgroundSize),
                MakeSprite("art/background_home_dusk.svg", kBackgroundSize)};
    // Gives the renderer a valid sprite from the start, whichever one RandomBackground settles on.
    renderer.sprite = pick.bgs[0];
    object.AddComponent<MultiResolution>();
}

// One counter runs through both loops, so the names stay unique within the layer: Cloud0, Cloud1,
// then Leaf2 to Leaf5. Raycasts are off for all of them, so that a cloud or leaf passing over a
// button does not take its press.
void BuildDrifters(Scene& scene, GameObject& canvas) {
    GameObject& layer = CreateElement(scene, canvas, Stretch("Drifters"));
    int i = 0;
    for (const Drifter& c : kClouds) {
        Vec2 size = Vec2{160, 70} * c.scale;
        Image& cloud = CreateImage(
            scene, layer, {.name = "Cloud" + std::to_string(i++), .position = {c.x, c.y}, .size = size},
            c.art, Color{1, 1, 1, 0.8f});
        cloud.raycastTarget = false;
        auto& drift = cloud.gameObject().AddComponent<ParallaxScrolling>();
        drift.Velocity = {c.speed, 0};
        // The names read crosswise: with VerticalParallax on, the drift is sideways and
        // VerticalLimit holds x bounds; the leaves below switch it off and put y bounds in
        // HorizontalLimit.
        drift.VerticalParallax = true;
        // Leaves one whole cloud width beyond each side of the 480 px canvas. The first cloud is
        // 160 * 0.8 = 128 px wide, so it wraps between -368 and 368, fully hidden at both ends.
        drift.VerticalLimit = {-240 - size.x, 240 + size.x};
    }
    for (const Drifter& l : kLeaves) {
        Vec2 size = Vec2{40, 40} * l.scale;
        Image& leaf =
            CreateImage(scene, layer,
                        {.name = "Leaf" + std::to_string(i++), .position = {l.x, l.y}, .size = size}, l.art);
        leaf.raycastTarget = false;
        auto& fall = leaf.gameObject().AddComponent<ParallaxScrolling>();
        fall.Velocity = {0, l.speed};
        fall.VerticalParallax = false;
        fall.HorizontalLimit = {kLeafBottom, kLeafTop};
    }
}

void BuildFallingStars(Scene& scene, GameObject& canvas) {
    int i = 0;
    for (float x : kStarLanes) {
        // The lane is a point without size, pinned to the middle of the top edge and shifted by x.
        // The star is its child, so the star's local position is its distance from the top of the
        // screen however tall the window is.
        GameObject& lane = CreateElement(scene, canvas,
                                         {.name = "StarLane" + std::to_string(i),
                                          .anchorMin = {0.5f, 1},
                                          .anchorMax = {0.5f, 1},
                                          .position = {x, 0},
                                          .size = {0, 0}});
        Image& star = CreateImage(scene, lane, {.name = "Star" + std::to_string(i++), .size = {30, 30}},
                                  "art/star.svg", Color{1, 1, 1, 0.85f});
        star.raycastTarget = false;
        star.preserveAspect = true;
        // The body moves the star, while the lane keeps still as its origin. Gravity scale and
        // drag belong together: top speed is acceleration divided by drag, 294 / 1.2 = 245, so
        // changing either one changes it.
        auto& body = star.gameObject().AddComponent<Rigidbody2D>();
        body.gravityScale = kStarGravityScale;
        body.drag = kStarDrag;
        star.gameObject().AddComponent<StarParticle>();
    }
}

void BuildIdleCat(Scene& scene) {
    GameObject& cat = scene.CreateObject("Cat");
    cat.transform().localPosition = kCatPosition;
    cat.transform().localScale = {kCatScale, kCatScale, 1};
    auto& skeleton = cat.AddComponent<SkeletonAnimation>();
    skeleton.skeletonData = CatRig::Data();
    skeleton.startingAnimation = std::string(GlobalData::STATE_CAT_STAND);
    skeleton.startingLoop = true;
    cat.AddComponent<PandaRandomAnim>().skeletonAnim = &skeleton;

    // The cat's call, breathing in and out: a clip animates the relay's colour.
    GameObject& speech = scene.CreateObject("CatSpeech");
    speech.transform().localPosition = kSpeechPosition;
    auto& text = speech.AddComponent<TextMesh>();
    text.text = Tr("Let's pop!");
    text.characterSize = 0.25f;
    text.box = kSpeechBox;
    text.sortingOrder = kSpeechOrder;
    text.color = kSpeechInk;
    speech.AddComponent<MeshAnimationAdapter>();
    PlayOnEnable(speech,
                 MakeClip("Breathe", 1.6f, true,
                          {{.property = AnimProperty::Alpha, .keys = {{0, 1}, {0.8f, 0.6f}, {1.6f, 1}}}}));
}

void AddTitleIntro(Scene& scene, GameObject& title) {
    // The title drops in once, then its animation is switched off so that nothing holds it.
    PlayOnEnable(title,
                 MakeClip("TitleIntro", 0.6f, false,
                          {{.property = AnimProperty::Scale, .keys = {{0, 0.6f}, {0.35f, 1.08f}, {0.6f, 1}}}},
                          {{0.6f, "disableAnimator"}}));
    // Has to sit on the same object as the clip, whose event at 0.6 s, the moment of the last key,
    // carries the name "disableAnimator".
    title.AddComponent<DisableAnimator>();
    // A sparkle on the title that plays once and removes itself.
    Image& sparkle = CreateImage(scene, title, {.name = "Sparkle", .position = {150, 50}, .size = {90, 90}},
                                 "art/effect_burst.svg", Color{1, 0.9f, 0.4f, 1});
    sparkle.raycastTarget = false;
    // The sparkle has an animation of its own because it runs 0.3 s longer than the title's, which
    // is switched off at 0.6 s. As a child of the title it also takes on the title's scale while
    // that drops in. Its alpha reaches 0 at 0.9 s, just as the "Suicide" event fires, so its
    // removal is not visible.
    PlayOnEnable(sparkle.gameObject(),
                 MakeClip("Sparkle", 0.9f, false,
                          {{.property = AnimProperty::Scale, .keys = {{0, 0.2f}, {0.9f, 1.4f}}},
                           {.property = AnimProperty::Alpha, .keys = {{0, 1}, {0.9f, 0}}}},
                          {{0.9f, "Suicide"}}));
    sparkle.gameObject().AddComponent<DisableAnimator>();
}

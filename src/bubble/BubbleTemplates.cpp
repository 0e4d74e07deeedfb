/*
 * Builds in code the bubble, its visible parts, the frost, the effects and the squirrel figures.
 * BuildObjectManager stores the part, frost and effect builders in an ObjectManager beside the
 * sprite tables; such a builder runs when a copy is wanted, for instance when PlacePart passes one
 * to Instantiate. Colour and touched parts are made without a sprite, which PlacePart picks from a
 * table by index. State and trigger names here must match the strings that Bubble plays. Part and
 * frost animators start disabled and are woken by Bubble, while effects and faces animate as soon
 * as they are active.
 */
#include "bubble/BubbleTemplates.h"

#include <string>
#include <vector>

#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "bubble/LittleSquirrelController.h"
#include "bubble/ObjectManager.h"
#include "bubble/SmoothMove.h"
#include "bubble/SquirrelFaceController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::AnimProperty;

// Neighbours sit one BUBBLE_RADIUS apart, so that is the diameter at which they touch; a hair
// more lets the glossy rims overlap instead of showing gaps.
constexpr float kBubbleSize = Bubble::BUBBLE_RADIUS * 1.04f;
// Higher orders draw on top: frost covers the part, effects cover both, and squirrel faces stay
// above the effects.
constexpr int kPartOrder = 1;
constexpr int kFrostOrder = 2;
constexpr int kEffectOrder = 5;
constexpr int kFaceOrder = 6;

// Puts the loop flag last with a default of false, because of the clips here only "Dropping"
// repeats.
engine::ClipPtr MakeClip(std::string name, float length, std::vector<engine::AnimTrack> tracks,
                         bool loop = false) {
    return engine::MakeClip(std::move(name), length, loop, std::move(tracks));
}

// Each key is a time in seconds followed by a value, so {0.08f, 0.86f} means 86 percent scale at
// 0.08 s.
engine::AnimTrack Track(AnimProperty property, std::vector<engine::Keyframe> keys) {
    return {.path = "", .property = property, .keys = std::move(keys)};
}

// Turns a bare name into a square sprite of bubble size: "bubble_3" loads art/bubble_3.svg.
engine::SpritePtr BubbleSprite(const std::string& file) {
    return engine::MakeSprite("art/" + file + ".svg", {kBubbleSize, kBubbleSize});
}

// File numbers start at 1 but the vector at 0, so colour n sits at index n - 1. That is why
// ApplyBubbleColor passes ID - 1.
std::vector<engine::SpritePtr> ColourSprites(const std::string& prefix) {
    std::vector<engine::SpritePtr> sprites;
    for (int c = 1; c <= BubbleKind::COLOURS; ++c)
        sprites.push_back(BubbleSprite(prefix + std::to_string(c)));
    return sprites;
}

/// Ten colours, then iron, rainbow, bomb, thunder, plasma, anchor, a spare, the random cell.
std::vector<engine::SpritePtr> BubbleSpriteTable() {
    std::vector<engine::SpritePtr> sprites = ColourSprites("bubble_");
    // The order is fixed by SpecialSpriteIndex: after ten colours iron lands on 10, rainbow on 11,
    // and so on to anchor on 15. Inserting a sprite in the middle would shift the pictures of
    // those behind it.
    for (const char* special : {"bubble_iron", "bubble_rainbow", "bubble_bomb", "bubble_thunder",
                                "bubble_plasma", "bubble_anchor", "bubble_random", "bubble_random"})
        sprites.push_back(BubbleSprite(special));
    return sprites;
}

// The touch animation: a quick squash, then a springy wobble back to rest.
engine::ClipPtr SquashClip(const std::string& name) {
    return MakeClip(name, 0.08f, {Track(AnimProperty::Scale, {{0, 1}, {0.08f, 0.86f}})});
}
engine::ClipPtr WobbleClip(const std::string& name) {
    // Starts at 0.86, where the squash ends, so the hand-over between the two clips shows no jump.
    return MakeClip(name, 0.3f,
                    {Track(AnimProperty::Scale, {{0, 0.86f}, {0.12f, 1.12f}, {0.22f, 0.96f}, {0.3f, 1}})});
}
engine::ClipPtr RestClip() {
    // A single key at scale 1 gives a resting state that holds the part at its normal size after a
    // wobble.
    return MakeClip("Idle", 0.01f, {Track(AnimProperty::Scale, {{0, 1}})});
}

// The renderer has no sprite yet; the caller or PlacePart supplies one. The scene owns the object,
// so the reference is valid only while the object lives.
engine::GameObject& SpriteObject(engine::Scene& scene, const std::string& name, int order) {
    engine::GameObject& obj = scene.CreateObject(name);
    obj.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
    return obj;
}

// A colour part: one "Touched-ID-<n>" state per kind it can show, and the trigger "Touch"
// that carries each of them on into the wobble. The animator wakes only for a touch.
engine::Ref<engine::GameObject> ColourPart(engine::Scene& scene) {
    engine::GameObject& part = SpriteObject(scene, "Bubble", kPartOrder);
    auto& animator = part.AddComponent<engine::Animator>();
    animator.AddState("Idle", RestClip());
    animator.AddState("Wobble", WobbleClip("Wobble"));
    animator.AddExitTransition("Wobble", "Idle");
    // PlayTouch puts together the same name from the bubble's ID, for example "Touched-ID-7", so
    // both spellings must change together. IDs above 20 have no touch state here.
    for (int id = 1; id <= 20; ++id) {
        const std::string state = "Touched-ID-" + std::to_string(id);
        animator.AddState(state, SquashClip(state));
        animator.AddTransition(state, "Touch", "Wobble");
        // Without the trigger, the squash still runs on into the wobble when its clip ends, so the
        // part cannot stay squashed.
        animator.AddExitTransition(state, "Wobble");
    }
    animator.SetDefaultState("Idle");
    animator.SetEnabled(false);
    return part;
}

// Changing, squirrel and blank parts play one "Touched" state.
engine::Ref<engine::GameObject> TouchedPart(engine::Scene& scene, const std::string& name) {
    engine::GameObject& part = SpriteObject(scene, name, kPartOrder);
    auto& animator = part.AddComponent<engine::Animator>();
    animator.AddState("Idle", RestClip());
    // One clip holds both squash and wobble: 0.86 at 0.08 s, then the 1.12 peak at 0.2 s, the same
    // moment as in a colour part, where the wobble peaks 0.12 s after a squash of 0.08 s. It ends
    // slightly sooner, at 0.35 s instead of 0.38 s.
    animator.AddState("Touched",
                      MakeClip("Touched", 0.35f,
                               {Track(AnimProperty::Scale,
                                      {{0, 1}, {0.08f, 0.86f}, {0.2f, 1.12f}, {0.28f, 0.96f}, {0.35f, 1}})}));
    animator.AddExitTransition("Touched", "Idle");
    animator.SetDefaultState("Idle");
    animator.SetEnabled(false);
    return part;
}

// The frost overlay thaws on "Die": it swells, fades and switches itself off.
engine::Ref<engine::GameObject> FrostPart(engine::Scene& scene) {
    engine::GameObject& frost = SpriteObject(scene, "Frosty", kFrostOrder);
    frost.GetComponent<engine::SpriteRenderer>()->sprite = BubbleSprite("frost");
    auto& animator = frost.AddComponent<engine::Animator>();
    animator.AddState("Idle", RestClip());
    // Active keeps the value 1 until 0.39 s and drops only in the last hundredth, so the overlay
    // is not switched off before the fade is nearly done.
    animator.AddState("Die", MakeClip("Die", 0.4f,
                                      {Track(AnimProperty::Scale, {{0, 1}, {0.4f, 1.3f}}),
                                       Track(AnimProperty::Alpha, {{0, 1}, {0.4f, 0}}),
                                       Track(AnimProperty::Active, {{0, 1}, {0.39f, 1}, {0.4f, 0}})}));
    animator.AddTransition("", "Die", "Die");
    animator.SetDefaultState("Idle");
    // UnFreeze enables this animator just before it sets the "Die" trigger.
    animator.SetEnabled(false);
    return frost;
}

// An effect plays its burst each time it is switched on and is hidden again by the pool.
engine::Ref<engine::GameObject> Effect(engine::Scene& scene, const std::string& name,
                                       engine::SpritePtr sprite, float fromScale, float toScale) {
    engine::GameObject& effect = SpriteObject(scene, name, kEffectOrder);
    effect.GetComponent<engine::SpriteRenderer>()->sprite = std::move(sprite);
    auto& animator = effect.AddComponent<engine::Animator>();
    // The sprite stays opaque for 0.2 s and then fades until 0.5 s. The scales multiply the sprite
    // size, so the common burst of 0.7 grows from 0.35 to 0.91.
    animator.AddState("Burst", MakeClip("Burst", 0.5f,
                                        {Track(AnimProperty::Scale, {{0, fromScale}, {0.5f, toScale}}),
                                         Track(AnimProperty::Alpha, {{0, 1}, {0.2f, 1}, {0.5f, 0}})}));
    // The burst is the default state and the animator stays enabled, so switching the object on is
    // enough to play it.
    animator.SetDefaultState("Burst");
    return effect;
}

engine::Ref<engine::GameObject> ThunderEffect(engine::Scene& scene) {
    // The beam spans the field; it flashes thick and thins out.
    engine::GameObject& effect = SpriteObject(scene, "ThunderEffect", kEffectOrder);
    effect.GetComponent<engine::SpriteRenderer>()->sprite =
        engine::MakeSprite("art/effect_thunder.svg", {4.6f, 0.7f});
    auto& animator = effect.AddComponent<engine::Animator>();
    // Only the height is animated, so the beam keeps its length of 4.6. Its thickness of 0.7 goes
    // from 0.28 up to 0.84 at 0.08 s and then down to 0.14.
    animator.AddState("Flash",
                      MakeClip("Flash", 0.5f,
                               {Track(AnimProperty::ScaleY, {{0, 0.4f}, {0.08f, 1.2f}, {0.5f, 0.2f}}),
                                Track(AnimProperty::Alpha, {{0, 1}, {0.3f, 1}, {0.5f, 0}})}));
    animator.SetDefaultState("Flash");
    return effect;
}

// A rescued squirrel figure (no rule of the game places one; kept for scenes that want it).
engine::Ref<engine::GameObject> LittleSquirrel(engine::Scene& scene) {
    engine::GameObject& figure = SpriteObject(scene, "LittleSquirrel", kFaceOrder);
    figure.GetComponent<engine::SpriteRenderer>()->sprite =
        engine::MakeSprite("art/squirrel_face.svg", {0.4f, 0.4f});
    auto& animation = figure.AddComponent<engine::Animation>();
    // The swing starts and ends at -10 degrees, so the loop repeats without a jerk.
    animation.AddClip(MakeClip("Dropping", 0.3f,
                               {Track(AnimProperty::Rotation, {{0, -10}, {0.15f, 10}, {0.3f, -10}})}, true));
    // The single Rotation key at 0 sets the figure upright, whatever tilt "Dropping" left behind.
    animation.AddClip(MakeClip(
        "Landing", 0.25f,
        {Track(AnimProperty::ScaleY, {{0, 0.8f}, {0.25f, 1}}), Track(AnimProperty::Rotation, {{0, 0}})}));
    animation.AddClip(MakeClip("FadeoutAndDie", 0.5f,
                               {Track(AnimProperty::Alpha, {{0, 1}, {0.5f, 0}}),
                                Track(AnimProperty::Active, {{0, 1}, {0.49f, 1}, {0.5f, 0}})}));
    figure.AddComponent<LittleSquirrelController>();
    return figure;
}

}  // namespace

// Makes a bare bubble with no visible part; SetBubbleColor has to be called before there is
// anything to see. KillID starts at 0 here, not at the -1 of the class.
engine::Ref<Bubble> BubblePrefab(engine::Scene& scene) {
    engine::GameObject& obj = scene.CreateObject("Bubble");
    auto& bubble = obj.AddComponent<Bubble>();
    bubble.KillID = 0;
    // A trigger, so falling bubbles pass through each other and through the touch areas.
    auto& collider = obj.AddComponent<engine::CircleCollider2D>();
    // Neighbouring centres are one BUBBLE_RADIUS apart, so circles of half that radius just touch.
    collider.radius = Bubble::BUBBLE_RADIUS * 0.5f;
    collider.isTrigger = true;
    // ReleaseBody switches the collider on when the bubble falls or is flung up.
    collider.SetEnabled(false);
    // The body sleeps (disabled, outside the physics step) until the bubble falls or flies
    // off: a queued, flying or attached bubble is moved by the rules, not by the physics.
    auto& body = obj.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::BodyType::Kinematic;
    body.mass = 1;
    body.gravityScale = 1;
    body.SetEnabled(false);
    return bubble;
}

// Two objects share the work: SmoothMove sits on the root and the clips scale the child, so flight
// and hop do not write to the same transform.
engine::Ref<engine::GameObject> SquirrelFacePrefab(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("SquirrelFace");
    root.AddComponent<SmoothMove>();
    // The face hops up a little inside the flying root, then shrinks away on "End".
    engine::GameObject& face = SpriteObject(scene, "Face", kFaceOrder);
    face.transform().SetParent(&root.transform(), false);
    face.GetComponent<engine::SpriteRenderer>()->sprite =
        engine::MakeSprite("art/squirrel_face.svg", {0.45f, 0.45f});
    auto& animator = face.AddComponent<engine::Animator>();
    animator.AddState(
        "Pop", MakeClip("Pop", 0.25f, {Track(AnimProperty::Scale, {{0, 0.3f}, {0.18f, 1.15f}, {0.25f, 1}})}));
    animator.AddState("End", MakeClip("End", 0.4f, {Track(AnimProperty::Scale, {{0, 1}, {0.4f, 0.6f}})}));
    animator.SetDefaultState("Pop");
    face.AddComponent<SquirrelFaceController>().targetPosition = {0, 0.3f, 0};
    // The root starts switched off, so "Pop" waits until the face is activated.
    root.SetActive(false);
    return root;
}

// Fills the manager's templates and tables inside the builder, so they are in place when
// Instantiate returns. The scene owns the manager; the caller only gets a reference.
ObjectManager& BuildObjectManager(engine::Scene& scene) {
    return *scene
                .Instantiate([](engine::Scene& s) {
                    ObjectManager& manager = s.CreateObject("ObjectManager").AddComponent<ObjectManager>();
                    // Each template pairs a name with a builder. PlacePart gives the name to the
                    // clone, and since PlayTouch chooses the animation by it, the four names must
                    // stay distinct.
                    manager.TheBubble = {"Bubble", ColourPart};
                    manager.TheChangingBubble = {"ChangingBubble", [](engine::Scene& sc) {
                                                     return TouchedPart(sc, "ChangingBubble");
                                                 }};
                    manager.TheRingSquirrel = {
                        "RingSquirrel", [](engine::Scene& sc) { return TouchedPart(sc, "RingSquirrel"); }};
                    manager.TheBlankBubble = {
                        "BlankBubble", [](engine::Scene& sc) { return TouchedPart(sc, "BlankBubble"); }};
                    manager.FrostyPrefab = FrostPart;
                    manager.LittleSquirrelPrefab = LittleSquirrel;
                    manager.BubbleSprites = BubbleSpriteTable();
                    // The ring, changing and blank tables hold colours only. With ten colours, a
                    // squirrel code with ID 11 asks for index 10 and PlacePart reports it as out
                    // of range.
                    manager.BubbleRingSprites = ColourSprites("ring_");
                    manager.ChangingBubbleSprites = ColourSprites("changing_");
                    manager.BlankBubbleSprites = ColourSprites("blank_");
                    manager.bubbleExplosion = [](engine::Scene& sc) {
                        return Effect(sc, "BubbleEffect",
                                      engine::MakeSprite("art/effect_burst.svg", {0.7f, 0.7f}), 0.5f, 1.3f);
                    };
                    // The bomb sprite is 1.8 wide and grows from 0.72 to 2.16, the widest of the
                    // three bursts; the rainbow goes from 0.56 to 1.68.
                    manager.bombPrefabs = [](engine::Scene& sc) {
                        return Effect(sc, "BombEffect",
                                      engine::MakeSprite("art/effect_bomb.svg", {1.8f, 1.8f}), 0.4f, 1.2f);
                    };
                    manager.rainbowPrefab = [](engine::Scene& sc) {
                        return Effect(sc, "RainbowEffect",
                                      engine::MakeSprite("art/effect_rainbow.svg", {1.4f, 1.4f}), 0.4f, 1.2f);
                    };
                    manager.ThunderPrefab = ThunderEffect;
                    return engine::Ref<ObjectManager>(manager);
                })
                .Get();
}

/*
 * Drives scenes, objects and components through whole frames and checks which hooks run, in which
 * order, and what stays alive. Small components append entries such as "a.Update" to one shared
 * list as their hooks are called, and tests compare that list with the expected sequence. Other
 * tests read the object tree directly: active state, world transforms, Refs, lookups and delayed
 * destruction. Random ranges are checked last, without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

// The id is read when a hook runs, not when the component is added. On an active object
// AddComponent calls Awake and OnEnable before the caller can set the id, so those two are
// recorded as "?".
struct Recorder : Component {
    std::string id = "?";
    void Awake() override { g_calls->push_back(id + ".Awake"); }
    void OnEnable() override { g_calls->push_back(id + ".OnEnable"); }
    void Start() override { g_calls->push_back(id + ".Start"); }
    void Update() override { g_calls->push_back(id + ".Update"); }
    void LateUpdate() override { g_calls->push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls->push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls->push_back(id + ".OnDestroy"); }
};

/// A component with only a late hook; on its first Update-free frame it adds a Recorder, which
/// joins the walks from the next frame.
struct LateOnly : Component {
    bool grown = false;
    void LateUpdate() override {
        g_calls->push_back("late.LateUpdate");
        if (!grown) gameObject().AddComponent<Recorder>().id = "joined";
        grown = true;
    }
};

/// Adds another component from its Awake, as a component that completes its object does.
struct Grower : Component {
    void Awake() override {
        g_calls->push_back("grower.Awake");
        gameObject().AddComponent<Recorder>().id = "added";
    }
};

class ObjectModelTest : public ::testing::Test {
protected:
    // The first LoadScene takes hold at once, so tests can use scene() before running a frame; a
    // later one waits for the end of the frame.
    void SetUp() override {
        g_calls = &calls;
        engine->RegisterScene("Empty", [](Scene&) {});
        engine->LoadScene("Empty");
    }
    Scene& scene() { return engine->ActiveScene(); }

    // Declared before the engine and so destroyed after it: hooks that run while the engine is
    // torn down can still write here.
    std::vector<std::string> calls;
    testing_support::HeadlessEngine engine;
};

TEST_F(ObjectModelTest, LifecycleRunsInOrderAndBuilderSetsFieldsBeforeAwake) {
    // Instantiate holds Awake back until the builder has returned.
    Ref<Recorder> made = scene().Instantiate([](Scene& s) {
        auto& r = s.CreateObject("a").AddComponent<Recorder>();
        r.id = "a";  // set after AddComponent, still before Awake
        return Ref<Recorder>(r);
    });
    engine.Frames(2);
    ASSERT_TRUE(made);
    made->gameObject().SetActive(false);
    made->gameObject().SetActive(true);
    scene().Destroy(made->gameObject());
    EXPECT_TRUE(made) << "destroy waits for the end of the frame";
    engine.Frames(1);
    EXPECT_FALSE(made);
    // Two full frames, with Start only in the first. Switching off and on again gives OnDisable
    // and OnEnable but no second Awake or Start. The object marked for destruction still gets one
    // whole Update and LateUpdate before OnDisable and OnDestroy.
    std::vector<std::string> expected = {
        "a.Awake",     "a.OnEnable", "a.Start",  "a.Update",     "a.LateUpdate", "a.Update",   "a.LateUpdate",
        "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable",  "a.OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ObjectModelTest, InactiveParentKeepsChildAsleepUntilActivated) {
    GameObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    // A child made under an inactive parent does not wake, though its own flag is on. Its id is
    // therefore set in time, and both hooks come when the parent is switched on.
    GameObject& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>().id = "c";
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

// Each phase visits only the components that have its hook, in creation order, however the
// components around them come and go.
TEST_F(ObjectModelTest, EachPhaseRunsItsHookInCreationOrderOnly) {
    scene().CreateObject("a").AddComponent<Recorder>().id = "a";
    scene().CreateObject("late").AddComponent<LateOnly>();
    GameObject& b = scene().CreateObject("b");
    b.AddComponent<Recorder>().id = "b";
    // LateOnly adds "joined" in the first of these frames. It sits on an object older than b, yet
    // comes after b below, because the order is that of the components' creation, not of the
    // objects'.
    engine.Frames(2);
    calls.clear();
    // Switched off and on, b returns to its old place before "joined", not to the end.
    b.SetActive(false);
    engine.Frames(1);
    b.SetActive(true);
    calls.clear();
    engine.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "joined.Update", "a.LateUpdate",
                                               "late.LateUpdate", "b.LateUpdate", "joined.LateUpdate"}));
}

// The kept active state matches the flags up the parents after every kind of change.
TEST_F(ObjectModelTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    GameObject& top = scene().CreateObject("top");
    GameObject& middle = scene().CreateObject("middle", &top.transform());
    GameObject& leaf = scene().CreateObject("leaf", &middle.transform());
    GameObject& other = scene().CreateObject("other");
    GameObject* all[] = {&top, &middle, &leaf, &other};
    // Works the answer out afresh from the flags, as a yardstick for the kept state.
    auto walked = [](const GameObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    };
    const std::function<void()> steps[] = {
        [&] { top.SetActive(false); },
        [&] { leaf.transform().SetParent(&other.transform()); },
        [&] { other.SetActive(false); },
        [&] { leaf.transform().SetParent(&middle.transform()); },
        [&] { top.SetActive(true); },
        [&] { middle.SetActive(false); },
        [&] { middle.transform().SetParent(&other.transform()); },
        [&] { other.SetActive(true), middle.SetActive(true); },
        [&] { leaf.SetActive(false), leaf.SetActive(true); },
        [&] { middle.transform().SetParent(nullptr); },
    };
    // After step 1 the leaf is active under other although top is off. Step 2 switches other off
    // and the leaf with it; step 3 puts it back under middle, where it stays inactive until step 4
    // switches top on.
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        for (GameObject* o : all)
            EXPECT_EQ(o->activeInHierarchy(), walked(*o)) << "step " << i << ", " << o->name;
    }
    // By now middle is a root with the leaf below it. The leaf can still be read after this call
    // because memory is kept until the end of the frame, and no frame runs here.
    scene().DestroyImmediate(middle);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(other.activeInHierarchy());
}

TEST_F(ObjectModelTest, ReparentingKeepsWorldPositionRotationAndScale) {
    GameObject& a = scene().CreateObject("a");
    a.transform().localPosition = {1, 2, 0};
    a.transform().localRotation = 90;
    a.transform().localScale = {2, 2, 1};
    GameObject& b = scene().CreateObject("b");
    b.transform().localPosition = {3, 1, 0};
    // To stay put in the world, b gets new local values: its offset (2, -1) from a, turned back by
    // 90° and halved, becomes (-0.5, -1), and its scale becomes 0.5.
    b.transform().SetParent(&a.transform());
    Vec3 world = b.transform().position();
    EXPECT_NEAR(world.x, 3, 1e-5);
    EXPECT_NEAR(world.y, 1, 1e-5);
    EXPECT_NEAR(b.transform().rotation(), 0, 1e-5);
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
    // Local (1, 0) of a point in a's frame is turned 90° and doubled.
    Vec3 p = a.transform().TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    b.transform().SetParent(nullptr, false);
    EXPECT_EQ(a.transform().childCount(), 0);
}

TEST_F(ObjectModelTest, RefsEmptyOnDestroyAndCompareByIdentity) {
    GameObject& a = scene().CreateObject("a");
    Ref<GameObject> r1(a), r2(a);
    GameObject& b = scene().CreateObject("b");
    EXPECT_TRUE(r1 == r2);
    EXPECT_FALSE(r1 == Ref<GameObject>(b));
    scene().DestroyImmediate(a);
    EXPECT_FALSE(r1);
    EXPECT_EQ(r1.Get(), nullptr);
    EXPECT_TRUE(r1 == r2) << "a destroyed target keeps its identity";
    EXPECT_EQ(scene().Find("a"), nullptr);
    engine.Frames(1);  // memory goes at the end of the frame; the Refs stay safe
    EXPECT_FALSE(r2);
}

TEST_F(ObjectModelTest, DelayedDestroyAndDestroyingParentTakesChildren) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& child = scene().CreateObject("c", &parent.transform());
    Ref<GameObject> c(child), p(parent);
    // The wait must end after frame 29 and by frame 31. Frame 30 is left unchecked, since added-up
    // float steps may land on either side of half a second.
    scene().Destroy(parent, 0.5f);
    engine.Frames(29);
    EXPECT_TRUE(p);
    engine.Frames(2);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
}

TEST_F(ObjectModelTest, SceneSwitchUnloadsAtEndOfFrameAndKeepsPersistentObjects) {
    engine->RegisterScene("Other", [](Scene& s) { s.CreateObject("other"); });
    GameObject& kept = scene().CreateObject("kept");
    auto& recorder = scene().CreateObject("gone").AddComponent<Recorder>();
    recorder.id = "gone";
    Ref<GameObject> keptRef(kept);
    engine->DontDestroyOnLoad(kept);
    // The switch waits for the end of the frame, so the old scene is still active on the next
    // line. Unloading it destroys "gone", while "kept" has been exempted beforehand.
    engine->LoadScene("Other");
    EXPECT_EQ(engine->ActiveScene().name(), "Empty");
    engine.Frames(1);
    EXPECT_EQ(engine->ActiveScene().name(), "Other");
    EXPECT_TRUE(keptRef);
    EXPECT_NE(engine->ActiveScene().Find("other"), nullptr);
    EXPECT_EQ(calls.back(), "gone.OnDestroy");
}

TEST_F(ObjectModelTest, AComponentAddedWhileItsObjectActivatesWakesOnce) {
    GameObject& a = scene().CreateObject("a");
    a.SetActive(false);
    // Grower sleeps until SetActive, then adds a Recorder from its Awake. That Recorder wakes
    // inside AddComponent, and the activation still under way must not wake it again.
    a.AddComponent<Grower>();
    a.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"grower.Awake", "?.Awake", "?.OnEnable"}))
        << "woken when added (its id is set after AddComponent returns)";
    EXPECT_EQ(a.GetComponents<Component>().size(), 2u);
}

TEST_F(ObjectModelTest, ADelayedDestroyHoldsForAnObjectKeptAcrossScenes) {
    engine->RegisterScene("Other", [](Scene&) {});
    GameObject& kept = scene().CreateObject("kept");
    Ref<GameObject> ref(kept);
    scene().Destroy(kept, 0.5f);
    // The countdown starts before the object is kept and must go on across the switch: alive after
    // 2 frames, gone after 32.
    engine->DontDestroyOnLoad(kept);
    engine->LoadScene("Other");
    engine.Frames(2);
    EXPECT_TRUE(ref);
    engine.Frames(30);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectModelTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject& a = scene().CreateObject("a");
    a.AddComponent<Recorder>();
    a.SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Recorder>(true), nullptr);
}

// The lookup many objects make as they start (the scene's one controller): what it finds is
// remembered, but never past the found component's end, and a miss is not remembered.
TEST_F(ObjectModelTest, ACachedLookupFollowsTheComponentItFoundAndForgetsNothingElse) {
    EXPECT_EQ(scene().FindCachedObjectOfType<Recorder>(), nullptr);
    GameObject& first = scene().CreateObject("first");
    auto& a = first.AddComponent<Recorder>();
    first.SetActive(false);
    EXPECT_EQ(scene().FindCachedObjectOfType<Recorder>(), &a) << "a miss is not remembered; inactive counts";
    // While the remembered component lives it wins, even inactive, over this active one.
    auto& b = scene().CreateObject("second").AddComponent<Recorder>();
    EXPECT_EQ(scene().FindCachedObjectOfType<Recorder>(), &a);
    EXPECT_EQ(scene().FindCachedObjectOfType<Component>(), &a) << "each type has its own entry";
    scene().DestroyImmediate(first);
    EXPECT_EQ(scene().FindCachedObjectOfType<Recorder>(), &b) << "the next one once the found one has gone";
    b.SetEnabled(false);
    scene().Destroy(b.gameObject());
    engine.Frames(1);
    EXPECT_EQ(scene().FindCachedObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene().FindCachedObjectOfType<Component>(), nullptr);
}

TEST(RandomTest, RangesAndSeeding) {
    RandomState a(7), b(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(0, 3);
        EXPECT_EQ(v, b.Range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper end is excluded";
        sawLow |= v == 0;
        float f = a.Range(1.0f, 2.0f);
        // The result is dropped, but b must draw as often as a, or the next pair of integers could
        // differ.
        b.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower end, and a range of one integer has only that to give.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(-3, -2), -3);
}

}  // namespace

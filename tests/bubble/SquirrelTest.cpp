// Freed squirrels: the face's hop and flight to the counter, and the figures' slots.
#include "BubbleSceneFixture.h"
#include "bubble/LittleSquirrelController.h"
#include "bubble/SmoothMove.h"
#include "bubble/SquirrelCounterController.h"
#include "bubble/SquirrelFaceController.h"
#include "platform/anim/Animation.h"

using SquirrelTest = BubbleSceneFixture;

// The creator is static and has to find a counter by itself. Comparing the object count also
// catches a stray object under another name.
TEST_F(SquirrelTest, WithoutACounterNoFaceAppears) {
    const int before = scene().objectCount();
    SquirrelCounterController::CreateSquirrelFace({1, 1, 0});
    EXPECT_EQ(scene().objectCount(), before);
}

TEST_F(SquirrelTest, AFaceDipsAndFliesToTheCounterThenRefreshesIt) {
    MakeController();
    auto& counter = scene().CreateObject("SquirrelCounter").AddComponent<SquirrelCounterController>();
    counter.facePrefab = SquirrelFacePrefab;
    engine.Frames(1);
    // The target equals the start: the face still dips a unit and comes back.
    GlobalData::POSITION_STAR_EFFECT = {1, 2, 0};
    SquirrelCounterController::CreateSquirrelFace({1, 2, 0});
    engine::GameObject* face = nullptr;
    for (engine::GameObject* root : scene().RootObjects())
        if (root->name == "SquirrelFace") face = root;
    ASSERT_NE(face, nullptr);
    // The face destroys itself on arrival, so the loop below goes through this handle and not
    // through the raw pointer.
    engine::Ref<engine::GameObject> ref(*face);
    EXPECT_TRUE(face->activeSelf());
    EXPECT_EQ(face->GetComponent<SmoothMove>()->targetPos, (engine::Vec3{1, 2, 0}));

    float lowest = 2;
    int frames = 0;
    // Ends when the face is gone; the limit of 120 frames turns a face that never arrives into a
    // failed check.
    while (ref && frames < 120) {
        lowest = std::min(lowest, ref->transform().position().y);
        engine.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(ref);
    EXPECT_GE(frames, 49);  // 0.5 / 0.6 s at the fastest
    EXPECT_LE(frames, 78);  // 0.5 / 0.4 s at the slowest
    // The face starts at y = 2 and dips one unit, so its lowest point is near 1 even though it has
    // no distance to cover.
    EXPECT_NEAR(lowest, 1.0f, 0.05f);
}

TEST_F(SquirrelTest, TheFaceHopTakesOneSecondWhateverItsLength) {
    // One way is ten times as long as the other, so a hop at a fixed speed would fail one of the
    // two.
    for (float targetY : {0.3f, 3.0f}) {
        SCOPED_TRACE(targetY);
        engine::GameObject& obj = scene().CreateObject("Face");
        // Inactive while it is built, so the component doesn't start before its target is set.
        obj.SetActive(false);
        auto& face = obj.AddComponent<SquirrelFaceController>();
        face.targetPosition = {0, targetY, 0};
        obj.SetActive(true);
        // Half the time must give half the way: 1.5 of 3. The tolerance of 0.1 is two frames of
        // the longer hop, which covers 0.05 per frame. With 61 frames in all the hop is over.
        engine.Frames(30);
        EXPECT_NEAR(obj.transform().localPosition.y, targetY * 0.5f, 0.1f);
        engine.Frames(31);
        EXPECT_EQ(obj.transform().localPosition, (engine::Vec3{0, targetY, 0}));
    }
}

TEST_F(SquirrelTest, EndlessFiguresFillSixSlotsAndTheSeventhSendsTheFirstAway) {
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    // The list is static and would carry figures from one test to the next, so it is emptied here
    // and again at the end.
    LittleSquirrelController::publicList.clear();
    std::vector<engine::GameObject*> figures;
    auto leaving = [&](int i) {
        return figures[i]->GetComponent<engine::Animation>()->IsPlaying("FadeoutAndDie");
    };
    // Each figure gets a frame of its own before the next is made, so they take their slots in the
    // order of creation.
    for (int i = 0; i < 8; ++i) {
        figures.push_back(&*scene().Instantiate(manager->LittleSquirrelPrefab));
        figures.back()->transform().SetPosition({0, 3, 0});
        engine.Frames(1);
        // Six slots are full by now, so the seventh figure takes the first slot again and just
        // figure 0 has to leave. The eighth then does the same to figure 1.
        if (i == 6) {
            EXPECT_TRUE(leaving(0) && !leaving(1));
        }
        if (i == 7) {
            EXPECT_TRUE(leaving(1) && !leaving(2));
        }
    }
    engine.Frames(200);
    // The slots are 0.7 apart, starting at -1.74, and the index wraps after six: figure 7 gets
    // slot 1, which is -1.74 + 0.7 = -1.04.
    const float slotX[] = {-1.74f, -1.04f, -0.34f, 0.36f, 1.06f, 1.76f, -1.74f, -1.04f};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(figures[i]->transform().position().x, slotX[i], 1e-4f);
        EXPECT_NEAR(figures[i]->transform().position().y, -2.9f, 1e-4f);
    }
    // Figures that were sent away are still listed, and their objects are still there to be read
    // in the loop above.
    EXPECT_EQ(LittleSquirrelController::publicList.size(), 8u);
    LittleSquirrelController::publicList.clear();
}

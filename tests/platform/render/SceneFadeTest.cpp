// The dim of a scene change: drawn over everything for a quarter of a second after the switch,
// clearing as it goes, and gone after it so an idle screen draws nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/EngineFactory.h"
#include "platform/engine/Engine.h"
#include "platform/render/DisplayList.h"
#include "platform/render/SceneFade.h"

using namespace engine;

namespace {

const DrawItem* Veil(const DisplayList& list) {
    if (list.items.empty()) return nullptr;
    const DrawItem& last = list.items.back();
    return last.texture == 0 && last.color.r == 0 && last.color.a > 0 ? &last : nullptr;
}

TEST(SceneFadeTest, ASceneChangeDimsTheNewSceneForAQuarterSecond) {
    std::unique_ptr<Engine> engine = CreateEngine({.headless = true});
    engine->RegisterScene("A", [](Scene&) {});
    engine->RegisterScene("B", [](Scene&) {});
    engine->LoadScene("A");
    engine->Step();
    for (int i = 0; i < 20; ++i) engine->Step();
    EXPECT_EQ(Veil(engine->lastDisplayList()), nullptr) << "settled";

    engine->LoadScene("B");
    engine->Step();  // the switch comes at the end of this frame
    float last = 1;
    int dimmed = 0;
    for (int i = 0; i < 30; ++i) {
        engine->Step();
        const DrawItem* veil = Veil(engine->lastDisplayList());
        if (!veil) break;
        ++dimmed;
        EXPECT_LE(veil->color.a, SceneFade::DIM);
        EXPECT_LT(veil->color.a, last) << "it clears frame by frame";
        last = veil->color.a;
        EXPECT_EQ(engine->ActiveScene().name(), "B") << "the new scene runs under it";
    }
    EXPECT_NEAR(dimmed, SceneFade::SECONDS * 60, 1.5);
    engine->Step();
    EXPECT_EQ(Veil(engine->lastDisplayList()), nullptr);
}

}  // namespace

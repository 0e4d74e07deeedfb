/*
 * Gives the UI tests a running engine and short ways to build a tree, run frames and check
 * rectangles. The UiTest constructor adds the render service first because the UI service is built
 * on it, then loads an empty scene. A test adds elements under a canvas, and either reads their
 * rectangles directly or calls Draw, Gesture or Tap, which run the frames themselves.
 */
#pragma once
// A headless engine with the render and UI services, an empty scene, element builders and
// scripted mouse gestures for the UI tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"
#include "support/HeadlessEngine.h"

namespace ui_test {

// The defaults describe a 100 x 100 element centred in its parent, so a test names just the fields
// that differ. Designated initialisers must follow the order of these fields.
struct Layout {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{100, 100};
};

// Writes all five fields, so whatever the layout leaves out returns to its default, also on an
// object that already had a RectTransform.
inline engine::RectTransform& Apply(engine::GameObject& object, const Layout& layout) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.position;
    rect->sizeDelta = layout.size;
    return *rect;
}

inline engine::GameObject& AddCanvas(engine::Scene& scene, int sortingOrder = 0,
                                     const std::string& name = "Canvas") {
    engine::GameObject& object = scene.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
}

inline engine::GameObject& AddElement(engine::Scene& scene, engine::GameObject& parent, const Layout& layout,
                                      const std::string& name = "Element") {
    engine::GameObject& object = scene.CreateObject(name, &parent.transform());
    Apply(object, layout);
    return object;
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        auto& render = engine->AddService<engine::RenderService>(engine.backend().graphics());
        ui = &engine->AddService<engine::UiService>(render);
        engine->RegisterScene("Empty", [](engine::Scene&) {});
        engine->LoadScene("Empty");
    }

    engine::Scene& scene() { return engine->ActiveScene(); }
    // Made on first use and then kept. The pointer is not renewed by a scene load, so use it with
    // the scene it was made in.
    engine::GameObject& canvas() {
        if (!canvas_) canvas_ = &AddCanvas(scene());
        return *canvas_;
    }
    long long nextFrame() { return engine->time().frameCount + 1; }

    /// Runs one frame and returns what it drew.
    const engine::DisplayList& Draw() {
        engine.Frames(1);
        return engine->lastDisplayList();
    }

    /// A press at `down`, moved through `moves` one frame apart, released at `up`; runs the
    /// frames and a couple more.
    void Gesture(engine::Vec2 down, std::vector<engine::Vec2> moves, engine::Vec2 up) {
        using K = engine::ScriptedEvent::Kind;
        // With two moves the press is on frame f, the moves on f + 1 and f + 2 and the release on
        // f + 3. Five frames are run, so one follows the release.
        long long f = nextFrame();
        std::vector<engine::ScriptedEvent> events{{.frame = f, .kind = K::MouseDown, .position = down}};
        for (engine::Vec2 p : moves) events.push_back({.frame = ++f, .kind = K::MouseMove, .position = p});
        events.push_back({.frame = ++f, .kind = K::MouseUp, .position = up});
        engine.backend().Script(events);
        engine.Frames(static_cast<int>(moves.size()) + 3);
    }
    void Tap(engine::Vec2 at) { Gesture(at, {}, at); }

    testing_support::HeadlessEngine engine;
    engine::UiService* ui = nullptr;

private:
    engine::GameObject* canvas_ = nullptr;
};

// Each number is checked on its own, so one failure does not hide the others. Failures are
// reported at these lines, and `what` tells which case they belong to.
inline void ExpectRect(engine::Rect actual, engine::Rect expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3) << what;
}

}  // namespace ui_test

#include "platform/render/SceneFade.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/Time.h"
#include "platform/render/DisplayList.h"

namespace engine {

SceneFade::SceneFade(RenderService& render) {
    render.AddPass([this](DisplayList& list, Graphics&, Vec2 screenSize) { Draw(list, screenSize); });
}

void SceneFade::SceneUnloading(Scene& scene) {
    EngineContext* engine = EngineContext::CurrentOrNull();
    // Only the scene that gives way to another fades; the objects kept across scenes stay.
    if (engine && &scene == &engine->PersistentScene()) return;
    remaining_ = SECONDS;
}

float SceneFade::opacity() const {
    const float t = std::clamp(remaining_ / SECONDS, 0.0f, 1.0f);
    return DIM * t * t;  // clears quickly at first, then eases out
}

void SceneFade::Draw(DisplayList& list, Vec2 screenSize) {
    if (remaining_ <= 0) return;
    list.items.push_back(
        DrawItem{.destination = {0, 0, screenSize.x, screenSize.y}, .color = {0, 0, 0, opacity()}});
    remaining_ -= Time::unscaledDeltaTime();
}

}  // namespace engine

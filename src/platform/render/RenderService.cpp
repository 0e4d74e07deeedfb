#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

RenderService* RenderService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<RenderService>() : nullptr;
}

void RenderService::Render(DisplayList& list) {
    Engine& engine = Engine::Current();
    const Vec2 screenSize = engine.backend().ScreenSize();
    if (const Camera* camera = Camera::main()) {
        list.clearColor = camera->backgroundColor;
        EmitWorld(list, *camera, screenSize);
    }
    for (const Pass& pass : passes_) pass(list, graphics_, screenSize);
}

bool RenderService::IsRenderer(const Component& component) {
    const std::type_info* type = &typeid(component);
    auto found = rendererTypes_.find(type);
    if (found == rendererTypes_.end())
        found = rendererTypes_.emplace(type, dynamic_cast<const Renderer*>(&component) != nullptr).first;
    return found->second;
}

void RenderService::CollectRenderers() {
    drawables_.clear();
    std::uint32_t sequence = 0;
    auto collect = [&](Component& component) {
        if (!IsRenderer(component)) return;
        // Renderer derives from Component alone, so the static cast is exact.
        const auto* renderer = static_cast<const Renderer*>(&component);
        if (!renderer->isActiveAndEnabled()) return;
        drawables_.push_back({renderer, renderer->sortingLayer, renderer->sortingOrder,
                              renderer->transform().position().z, sequence++});
    };
    Engine& engine = Engine::Current();
    engine.PersistentScene().ForEachComponent(collect);
    engine.ActiveScene().ForEachComponent(collect);
    std::sort(drawables_.begin(), drawables_.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
}

void RenderService::EmitWorld(DisplayList& list, const Camera& camera, Vec2 screenSize) {
    CollectRenderers();
    RenderContext context{
        .list = list,
        .camera = camera,
        .graphics = graphics_,
        .screenSize = screenSize,
        .pixelsPerUnit = screenSize.y / (2 * camera.orthographicSize),
        .cameraPosition = camera.transform().position().xy(),
    };
    for (const Drawable& d : drawables_) d.renderer->Emit(context);
}

}  // namespace engine

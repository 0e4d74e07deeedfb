/*
 * Keeps the enabled renderers in an unordered list and turns them into each frame's draw items.
 * Renderers join and leave through g_tracking, which the service sets when it is built with an
 * engine running. Render takes the clear colour from the main camera, has the renderers collected,
 * sorted and emitted, then runs the passes over the same list. Prepare emits chosen renderers into
 * a scratch list instead, for the graphics to work on ahead of time.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PlayArea.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
std::uint64_t g_nextRendererOrder = 0;
// The running engine's render service, kept here so that enabling a renderer does not search
// the engine's services (a board of bubbles enables hundreds at once).
RenderService* g_tracking = nullptr;
}  // namespace

Renderer::Renderer() : creationOrder_(g_nextRendererOrder++) {}

// Leaves the list here too, so that no dangling pointer stays in it; after OnDisable this does
// nothing, as the slot is already -1.
Renderer::~Renderer() {
    if (g_tracking) g_tracking->Untrack(*this);
}

void Renderer::OnEnable() {
    if (g_tracking) g_tracking->Track(*this);
}

void Renderer::OnDisable() {
    if (g_tracking) g_tracking->Untrack(*this);
}

RenderService::RenderService(Graphics& graphics) : graphics_(graphics) {
    EngineContext* engine = EngineContext::CurrentOrNull();
    if (!engine) return;
    g_tracking = this;
    auto adopt = [this](Component& component) {
        if (auto* renderer = dynamic_cast<Renderer*>(&component); renderer && renderer->isActiveAndEnabled())
            Track(*renderer);
    };
    engine->ForEachRunningComponent(adopt);
}

// Clears g_tracking only if it still names this service, since a newer one may have taken over.
// Renderers that outlive the service get slot -1, without which Track would take them for listed
// and ignore them.
RenderService::~RenderService() {
    if (g_tracking == this) g_tracking = nullptr;
    for (Renderer* renderer : tracked_) renderer->trackedIndex_ = -1;
}

void RenderService::Track(Renderer& renderer) {
    if (renderer.trackedIndex_ >= 0) return;
    renderer.trackedIndex_ = static_cast<int>(tracked_.size());
    tracked_.push_back(&renderer);
}

void RenderService::Untrack(Renderer& renderer) {
    const int index = renderer.trackedIndex_;
    // The slot may belong to another service's list, so it counts only if this very renderer is
    // found there.
    if (index < 0 || index >= static_cast<int>(tracked_.size()) || tracked_[index] != &renderer) return;
    // The last entry fills the gap: taking A out of [A, B, C] leaves [C, B]. When the renderer is
    // itself the last, the next line writes its old slot back, so the -1 must come after.
    tracked_[index] = tracked_.back();
    tracked_[index]->trackedIndex_ = index;
    tracked_.pop_back();
    renderer.trackedIndex_ = -1;
}

RenderService* RenderService::Current() {
    EngineContext* engine = EngineContext::CurrentOrNull();
    return engine ? engine->GetService<RenderService>() : nullptr;
}

void RenderService::SceneUnloading(Scene& /*scene*/) {
    graphics_.SceneSwitched();
}

void RenderService::Render(DisplayList& list) {
    EngineContext& engine = EngineContext::Current();
    const Vec2 screenSize = engine.backend().ScreenSize();
    // Without a camera the clear colour stays as the caller left it, and the passes still run.
    if (const Camera* camera = Camera::main()) {
        list.clearColor = camera->backgroundColor;
        if (drawWorld) EmitWorld(list, *camera, screenSize);
    }
    for (const Pass& pass : passes_) pass(list, graphics_, screenSize);
}

void RenderService::Prepare(const std::vector<const Renderer*>& renderers) {
    const Camera* camera = Camera::main();
    if (!graphics_.Prepares() || !camera || !drawWorld) return;
    const Vec2 screenSize = EngineContext::Current().backend().ScreenSize();
    prepared_.items.clear();
    prepared_.clearColor = camera->backgroundColor;
    RenderContext context{
        .list = prepared_,
        .camera = *camera,
        .graphics = graphics_,
        .screenSize = screenSize,
        .pixelsPerUnit = PlayArea::Of(screenSize).h / (2 * camera->orthographicSize),
        .cameraPosition = camera->transform().position().xy(),
    };
    // Items keep the caller's order here; neither sorting nor the scene check of CollectRenderers
    // applies.
    for (const Renderer* renderer : renderers)
        if (renderer && renderer->isActiveAndEnabled()) renderer->Emit(context);
    graphics_.Prepare(prepared_);
}

void RenderService::CollectRenderers() {
    drawables_.clear();
    EngineContext& engine = EngineContext::Current();
    const Scene* persistent = &engine.PersistentScene();
    const Scene* active = &engine.ActiveScene();
    for (const Renderer* renderer : tracked_) {
        // Only the two running scenes draw (a scene being built elsewhere does not).
        const Scene* scene = &renderer->scene();
        if ((scene != persistent && scene != active) || !renderer->isActiveAndEnabled()) continue;
        // The persistent scene's renderers come first among equals, as when both were walked.
        const std::uint64_t sceneRank = scene == persistent ? 0 : std::uint64_t{1} << 63;
        drawables_.push_back({renderer, renderer->sortingLayer, renderer->sortingOrder,
                              renderer->transform().position().z, sceneRank | renderer->creationOrder()});
    }
    // Most frames draw the same renderers with the same keys as the last one: same order then.
    if (drawables_ == lastCollected_) {
        drawables_ = lastSorted_;
        return;
    }
    // Saved before sorting, because the next frame compares its own unsorted list with this one.
    // The sequence is part of the comparison, so a new renderer at a freed one's address does not
    // match.
    lastCollected_ = drawables_;
    // Sequences are unique, so no two entries tie and the unstable sort gives one fixed order.
    std::sort(drawables_.begin(), drawables_.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    lastSorted_ = drawables_;
}

void RenderService::EmitWorld(DisplayList& list, const Camera& camera, Vec2 screenSize) {
    CollectRenderers();
    // The scale follows the play area's height, not the window's: 800 pixels at orthographicSize 4
    // give 800 / 8 = 100 pixels per unit, however wide the window is.
    RenderContext context{
        .list = list,
        .camera = camera,
        .graphics = graphics_,
        .screenSize = screenSize,
        .pixelsPerUnit = PlayArea::Of(screenSize).h / (2 * camera.orthographicSize),
        .cameraPosition = camera.transform().position().xy(),
    };
    for (const Drawable& d : drawables_) d.renderer->Emit(context);
}

}  // namespace engine

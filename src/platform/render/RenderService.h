#pragma once
// Builds each frame's display list: the world through the main camera, then the UI passes.
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Service.h"
#include "platform/render/Graphics.h"

namespace engine {

class Camera;
class Component;
class Renderer;

class RenderService : public Service {
public:
    /// A pass that appends items after the world (the UI canvases register one).
    using Pass = std::function<void(DisplayList& list, Graphics& graphics, Vec2 screenSize)>;

    explicit RenderService(Graphics& graphics) : graphics_(graphics) {}

    /// Every active renderer of the persistent and the active scene, sorted by sorting layer,
    /// order in layer, z (farther first) and creation order, drawn through Camera::main()
    /// (no world without one); then the passes in the order they were added. The list's clear
    /// colour is the camera's background.
    void Render(DisplayList& list) override;
    void AddPass(Pass pass) { passes_.push_back(std::move(pass)); }
    Graphics& graphics() { return graphics_; }

    /// The running engine's render service, or nullptr.
    static RenderService* Current();

private:
    struct Drawable {
        const Renderer* renderer;
        int layer;
        int order;
        float z;
        std::uint32_t sequence;  // creation order across both scenes
    };
    void CollectRenderers();
    bool IsRenderer(const Component& component);
    void EmitWorld(DisplayList& list, const Camera& camera, Vec2 screenSize);

    Graphics& graphics_;
    std::vector<Pass> passes_;
    std::vector<Drawable> drawables_;  // kept to reuse its memory from frame to frame
    // Whether a component type is a Renderer: dynamic_cast on every component of every frame
    // compares type names and showed in profiles.
    std::unordered_map<const std::type_info*, bool> rendererTypes_;
};

}  // namespace engine

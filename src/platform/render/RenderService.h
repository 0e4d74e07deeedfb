#pragma once
// Builds each frame's display list: the world through the main camera, then the UI passes.
#include <cstdint>
#include <functional>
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

    /// Takes in the renderers already enabled (normally none: add the service first).
    explicit RenderService(Graphics& graphics);
    ~RenderService() override;

    /// Every active renderer of the persistent and the active scene, sorted by sorting layer,
    /// order in layer, z (farther first) and creation order, drawn through Camera::main()
    /// (no world without one); then the passes in the order they were added. The list's clear
    /// colour is the camera's background.
    void Render(DisplayList& list) override;
    /// Tells the graphics, so that the leaving scene's pixels go after the next frame.
    void SceneUnloading(Scene& scene) override;
    /// Asks the graphics to prepare what drawing these renderers as they stand now would make
    /// (see Graphics::Prepare); inactive ones are skipped. Nothing where the graphics prepare
    /// nothing or no camera draws the world.
    void Prepare(const std::vector<const Renderer*>& renderers);
    void AddPass(Pass pass) { passes_.push_back(std::move(pass)); }
    /// Off: the world's renderers are not drawn (the passes still run). For a headless player
    /// that never looks at the screen, such as the bot; nothing the game does depends on it.
    bool drawWorld = true;
    Graphics& graphics() { return graphics_; }

    /// Called by Renderer from OnEnable and OnDisable.
    void Track(Renderer& renderer);
    void Untrack(Renderer& renderer);
    int trackedCount() const { return static_cast<int>(tracked_.size()); }

    /// The running engine's render service, or nullptr.
    static RenderService* Current();

private:
    struct Drawable {
        const Renderer* renderer;
        int layer;
        int order;
        float z;
        std::uint64_t sequence;  // the persistent scene's first, then creation order
        bool operator==(const Drawable&) const = default;
    };
    void CollectRenderers();
    void EmitWorld(DisplayList& list, const Camera& camera, Vec2 screenSize);

    Graphics& graphics_;
    std::vector<Pass> passes_;
    // The enabled renderers, in no particular order (each knows its slot, so leaving is O(1)).
    // A frame walks these alone instead of every component of both scenes.
    std::vector<Renderer*> tracked_;
    std::vector<Drawable> drawables_;  // kept to reuse its memory from frame to frame
    // Last frame's renderers and keys as collected, and in drawing order: the same again need
    // no sort.
    std::vector<Drawable> lastCollected_;
    std::vector<Drawable> lastSorted_;
    DisplayList prepared_;  // scratch of Prepare
};

}  // namespace engine

#pragma once
// Builds each frame's display list: the world through the main camera, then the UI passes.
#include <functional>
#include <vector>

#include "platform/core/Service.h"
#include "platform/render/Graphics.h"

namespace engine {

class Camera;

class RenderService : public Service {
public:
    /// A pass that appends items after the world (the UI canvases register one).
    using Pass = std::function<void(DisplayList& list, Graphics& graphics, Vec2 screenSize)>;

    explicit RenderService(Graphics& graphics) : graphics_(graphics) {}

    void Render(DisplayList& list) override;
    void AddPass(Pass pass) { passes_.push_back(std::move(pass)); }
    Graphics& graphics() { return graphics_; }

    static RenderService* Current();

private:
    Graphics& graphics_;
    std::vector<Pass> passes_;
};

}  // namespace engine

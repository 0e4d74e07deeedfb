#pragma once
// The last render pass: on a screen of another shape than the design's, the backdrop fills the
// screen behind everything, and nothing of the world or the UI draws outside the play area
// (PlayArea), so the space beside or above the field shows the grove instead of stretched art
// or whatever lies past the field's edges.
#include <string>

#include "platform/core/Service.h"

namespace engine {

class Graphics;
struct DisplayList;

class Letterbox : public Service {
public:
    /// The backdrop tile, drawn the screen's height tall and laid side by side from the centre,
    /// every other tile mirrored so that neighbours meet seamlessly.
    std::string backdrop = "art/backdrop.svg";

    explicit Letterbox(Graphics& graphics) : graphics_(graphics) {}
    void Render(DisplayList& list) override;

private:
    Graphics& graphics_;
};

}  // namespace engine

#pragma once
// A cloud drifting over the level map that never hides a level: over a level button it fades
// out, and back in once it has passed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class MapCloud : public engine::Component {
public:
    /// Alpha shares per second of the fade.
    static constexpr float FADE_PER_SECOND = 2.5f;

    engine::Ref<engine::Image> image;
    /// The level buttons it keeps clear of (the map's, set up after the scene is built).
    const std::vector<engine::Ref<engine::Button>>* buttons = nullptr;
    /// Its alpha when over no button.
    float alpha = 0.55f;

    void Update() override;
    /// Whether it lies over a shown level button now.
    bool OverAButton() const;
};

#pragma once
// Widens its object on play areas relatively wider than the 480 x 800 design (and narrows it on
// narrower ones), so that a background keeps covering the area's width. The play area keeps
// the design's shape in any window (PlayArea), so there the object keeps its own shape.
#include "platform/core/Component.h"

class MultiResolution : public engine::Component {
public:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;

    float baseRatio = 0;
    float percentScale = 1;

    void Start() override;
};

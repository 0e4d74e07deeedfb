#pragma once
// Keeps a map element's rectangle where its transform is: the transform's local position, in
// units of 100 design pixels, becomes the element's anchored position. Lets world-style code
// (the glide of MovingQueue) move an element of the scrolling map content.
#include "platform/core/Component.h"

class MapMarker : public engine::Component {
public:
    static constexpr float kPixelsPerUnit = 100;

    void LateUpdate() override { Sync(); }
    void Sync();
};

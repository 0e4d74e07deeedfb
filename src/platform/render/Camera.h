#pragma once
// The orthographic camera: 8 world units tall (orthographicSize 4 is half the height),
// centred on its object, drawn into the screen's play area (PlayArea) so that a window of any
// shape shows the field unstretched; the backdrop fills the rest (Letterbox).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 4;
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};

    /// The camera tagged or named "MainCamera" in the active or persistent scene.
    static Camera* main();

    /// World point for a screen point (window pixels, top-left origin); z is the camera's 0.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Window pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 ScreenSize() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

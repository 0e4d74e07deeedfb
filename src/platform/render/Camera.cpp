/*
 * Converts between window pixels and world units, and finds the main camera. The enable and
 * disable hooks keep the shared list that main() searches, while both conversions use the same
 * screen size, scale and object position, so that one undoes the other.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/render/PlayArea.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled. Cameras are few, so a vector will do.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
constexpr Vec2 kDesignScreen{480, 800};
}  // namespace

// The first match in enabling order wins; null when there is none.
Camera* Camera::main() {
    for (Camera* camera : EnabledCameras()) {
        const GameObject& object = camera->gameObject();
        if ((object.name == "MainCamera" || object.tag == "MainCamera") && camera->isActiveAndEnabled())
            return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // A repeated enable leaves the camera at its earlier place in the search order.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Vec2 Camera::ScreenSize() const {
    EngineContext* engine = EngineContext::CurrentOrNull();
    return engine ? engine->backend().ScreenSize() : kDesignScreen;
}

float Camera::PixelsPerUnit() const {
    // A play area 800 pixels high with orthographicSize 4 gives 800 / 8 = 100 pixels per unit.
    return PlayArea::Of(ScreenSize()).h / (2 * orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 centre = transform().position();
    // Screen y grows downwards and world y upwards, hence the minus. On a 480×800 screen at 100
    // pixels per unit, (340, 300) lies one unit right of and one above the centre.
    return {centre.x + (screen.x - size.x / 2) / ppu, centre.y - (screen.y - size.y / 2) / ppu,
            centre.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 size = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 centre = transform().position();
    return {size.x / 2 + (world.x - centre.x) * ppu, size.y / 2 - (world.y - centre.y) * ppu,
            world.z - centre.z};
}

}  // namespace engine

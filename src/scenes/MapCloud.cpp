/*
 * Fades a cloud according to what lies under it. Each frame Update takes a target alpha from an
 * overlap test against the active level buttons and moves the image's alpha towards it.
 */
#include "scenes/MapCloud.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

bool MapCloud::OverAButton() const {
    const auto* own = gameObject().GetComponent<engine::RectTransform>();
    // With no button list set yet, the cloud counts as clear.
    if (!own || !buttons) return false;
    const engine::Rect c = own->ScaledCanvasRect();
    for (const engine::Ref<engine::Button>& button : *buttons) {
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect b = rect->ScaledCanvasRect();
        // Strict comparisons: rectangles that only touch do not overlap.
        if (c.x < b.x + b.w && b.x < c.x + c.w && c.y < b.y + b.h && b.y < c.y + c.h) return true;
    }
    return false;
}

void MapCloud::Update() {
    if (!image) return;
    const float target = OverAButton() ? 0.0f : alpha;
    const float step = FADE_PER_SECOND * engine::Time::deltaTime();
    float& a = image->color.a;
    // The target caps each step; 0.55 fades to 0 in 0.22 seconds.
    a = a < target ? std::min(target, a + step) : std::max(target, a - step);
}

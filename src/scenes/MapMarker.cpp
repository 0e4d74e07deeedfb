/*
 * Copies the transform's local x and y, scaled by 100, to the rectangle: (1.5, -2) becomes (150,
 * -200).
 */
#include "scenes/MapMarker.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void MapMarker::Sync() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        const engine::Vec3 p = transform().localPosition;
        rect->anchoredPosition = {p.x * kPixelsPerUnit, p.y * kPixelsPerUnit};
    }
}

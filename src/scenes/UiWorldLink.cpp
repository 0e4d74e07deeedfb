/*
 * Each sync converts one way only, as mode chooses, passing through screen coordinates between the
 * UI canvas and the world; it runs on enable and in each late update, so the follower catches up
 * after either side moves.
 */
#include "scenes/UiWorldLink.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

using namespace engine;

void UiWorldLink::Sync() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec2 screen = Canvas::CurrentScreenSize();
    if (mode == Mode::TransformFollowsUi) {
        Rect drawn = UiLayout::NodeOf(gameObject(), Canvas::CanvasSize(screen)).Scaled();
        Vec2 centre = Canvas::CanvasToScreen(Vec2{drawn.x + drawn.w / 2, drawn.y + drawn.h / 2}, screen);
        Vec3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
        // Depth is set to 0 whatever the camera returns, so the object stays on the z = 0 plane.
        transform().SetPosition({world.x, world.y, 0});
        return;
    }
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Vec3 onScreen = camera->WorldToScreenPoint(transform().position());
    rect->SetCanvasPosition(Canvas::ScreenToCanvas(onScreen.xy(), screen));
}

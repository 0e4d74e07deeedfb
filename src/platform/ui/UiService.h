#pragma once
// Draws every canvas after the world and routes presses to buttons and drags to scroll views.
//
// Drawing: each active Canvas of the persistent and the active scene (by sortingOrder, then
// creation) is walked depth-first in child order; every active Graphic emits its items,
// parents before children. A scroll view clips its children to its rectangle.
//
// Pointers: the mouse (button 0) acts as one touch, and each real touch is a pointer of its
// own. A press goes to the topmost element that catches presses (a raycastTarget Graphic or
// a scroll view) and from there to the nearest enabled Button and ScrollView at or above it.
// A button clicks when the pointer that went down on it comes up on it; a pointer that moves
// more than kDragThreshold design pixels drags the scroll view instead and cancels the press.
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class Graphics;
class InputState;
class RenderService;
class ScrollView;
struct DisplayList;

class UiService : public Service {
public:
    /// Registers the UI's render pass with the render service and takes in the canvases
    /// already enabled (normally none: add the service first).
    explicit UiService(RenderService& render);
    ~UiService() override;
    /// Reads the pointer and presses buttons (after the components' Update).
    void Update(float dt) override;
    /// True when the mouse or a touch is over a UI element that catches presses, or a held
    /// pointer went down over one (so a drag that began on the UI is not a world drag).
    /// Judged once per frame, whether asked before or after this service's Update.
    bool PointerOverUi() const;
    /// The engine's UI service, or nullptr.
    static UiService* Current();

    /// The render pass: appends the items of every canvas.
    void Draw(DisplayList& list, Graphics& graphics, Vec2 screenSize) const;
    /// The object of the topmost element that catches presses at a screen point, or nullptr.
    GameObject* HitTest(Vec2 screenPoint) const;

    static constexpr float kDragThreshold = 10;  ///< design pixels

    /// Called at each completed press of a button, before its listeners (the game's click).
    std::function<void()> pressSound;

    /// Called by Canvas from OnEnable and OnDisable.
    void Track(Canvas& canvas);
    void Untrack(const Canvas& canvas);
    /// Canvases to draw, in drawing order: active canvases with no canvas above them, of the
    /// persistent scene and then the active one, by sortingOrder, then creation (stable).
    std::vector<Canvas*> RootCanvases() const;

private:
    struct Pointer {
        bool mouse = false;
        long long finger = 0;
        Vec2 downPoint;  ///< canvas pixels
        bool overUi = false;
        bool dragging = false;
        bool finished = false;  ///< came up this frame; removed after routing
        Ref<Button> button;
        Ref<ScrollView> scroll;
    };

    Pointer* FindPointer(bool mouse, long long finger);
    Pointer& PointerDown(bool mouse, long long finger, Vec2 screenPoint);
    void PointerMove(Pointer& pointer, Vec2 screenPoint);
    void PointerUp(Pointer& pointer, Vec2 screenPoint, bool cancelled);
    Button* ButtonAt(Vec2 screenPoint) const;
    Vec2 ScreenSize() const;
    bool ComputePointerOverUi() const;
    void UpdateHover(const InputState& input, bool touching);

    std::vector<Canvas*> canvases_;  // enabled canvases, in no particular order
    std::vector<Pointer> pointers_;
    std::vector<Ref<Button>> clicks_;
    Ref<Button> hovered_;     // the button under the mouse
    Vec2 lastMouse_{-1, -1};  // completed presses of this frame, called after routing
    mutable std::unordered_map<const Graphic*, std::pair<Color, float>>
        looks_;  // scratch of Draw, kept for its memory
    mutable bool pointerOverUi_ = false;
    mutable long long overUiFrame_ = -1;
};

}  // namespace engine

#pragma once
// A backend without a window or sound: frames run as fast as possible with a fixed frame time,
// and input comes from a script of timed events.
#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/headless/NullGraphics.h"
#include "platform/core/Backend.h"
#include "platform/input/Input.h"
#include "platform/render/DisplayList.h"

namespace engine {

/// One scripted input event, applied at the start of its frame (frames count from 1).
struct ScriptedEvent {
    enum class Kind {
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp,
        FingerDown,
        FingerMove,
        FingerUp,
        PadButtonDown,
        PadButtonUp,
        PadAxis,
        PadRemoved,
        FocusLost,
        Wheel,
    };
    long long frame = 1;
    Kind kind = Kind::MouseDown;
    Vec2 position;  ///< screen pixels
    Key key = Key::Other;
    long long finger = 0;
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;  ///< the axis position, -1 … 1
    float wheel = 0;  ///< notches, for Wheel
};

class HeadlessBackend : public Backend {
public:
    /// Measures with NullGraphics unless given other graphics: a run that takes a screenshot
    /// passes real ones (SdlGraphics) so that text sizes match the picture.
    explicit HeadlessBackend(Vec2 screenSize = {480, 800}, std::unique_ptr<Graphics> graphics = nullptr);

    void PollEvents(InputState& input, long long frame) override;
    bool QuitRequested() const override { return false; }
    void Present(const DisplayList& list) override;
    Vec2 ScreenSize() const override { return screenSize_; }
    bool IsHeadless() const override { return true; }
    double RealTime() const override { return 0; }
    Graphics& graphics() override { return *graphics_; }

    /// Adds events to the script (kept in frame order).
    void Script(std::vector<ScriptedEvent> events);
    /// Called with each presented display list (screenshots hook in here).
    std::function<void(const DisplayList&)> onPresent;

private:
    Vec2 screenSize_;
    std::unique_ptr<Graphics> graphics_;
    std::vector<ScriptedEvent> script_;
    size_t next_ = 0;
};

}  // namespace engine

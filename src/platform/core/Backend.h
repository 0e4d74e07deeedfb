#pragma once
// What the engine needs of a platform: events in, a display list out, and frame pacing.
#include "platform/core/Math.h"

namespace engine {

class InputState;
class Graphics;
struct DisplayList;

class Backend {
public:
    virtual ~Backend() = default;
    /// Feeds this frame's events into the input state.
    virtual void PollEvents(InputState& input, long long frame) = 0;
    /// The window was closed (or the script asked to stop).
    virtual bool QuitRequested() const = 0;
    /// Shows a frame.
    virtual void Present(const DisplayList& list) = 0;
    /// Size of the drawable area in pixels.
    virtual Vec2 ScreenSize() const = 0;
    /// Headless backends run as fast as possible with a fixed frame time.
    virtual bool IsHeadless() const = 0;
    /// Sleeps so that frames start every targetSeconds (windowed backends only).
    virtual void PaceFrame(double /*targetSeconds*/) {}
    /// Seconds of real time since some fixed point.
    virtual double RealTime() const = 0;
    /// Rasterises art and text for this backend.
    virtual Graphics& graphics() = 0;
};

}  // namespace engine

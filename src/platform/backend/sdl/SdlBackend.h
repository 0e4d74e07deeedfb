#pragma once
// The desktop window: a resizable, high-DPI aware portrait window, its events and its frames.
// It draws in one of two ways behind the same interface (see RenderMode).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlCompositor.h"
#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/core/Backend.h"
#include "platform/render/DisplayDiff.h"
#include "platform/render/DisplayList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

enum class RenderMode {
    Auto,         ///< accelerated where a hardware renderer exists, else software
    Software,     ///< SDL's software renderer on the window surface, redrawing changed rectangles
    Accelerated,  ///< SDL's accelerated renderer, redrawing the whole frame when anything changed
};
enum class WindowMode {
    Windowed,
    Fullscreen,
    Remembered,  ///< as the player left it (the placement file), else windowed
};

struct SdlBackendOptions {
    std::string title = "Bubblegrove";
    Vec2 designSize{480, 800};  ///< the window's first size, shrunk to fit 90 % of the screen height
    RenderMode renderer = RenderMode::Auto;
    WindowMode window = WindowMode::Windowed;
    /// Where the window's place is kept between runs (WindowPlacement); empty keeps none.
    std::string placementFile;
};

class SdlBackend : public Backend {
public:
    /// Opens the window; nullptr when there is no display or SDL fails, with the reason in
    /// whyNot ("no display", or SDL's own words).
    static std::unique_ptr<SdlBackend> Open(const SdlBackendOptions& options, std::string* whyNot = nullptr);

    /// "no display" when a window could not be seen: neither X nor Wayland is named in the
    /// environment, or SDL settled on its offscreen or dummy driver (chosenDriver, null before
    /// SDL starts) without SDL_VIDEODRIVER asking for a driver; else empty. A driver asked for
    /// by name is taken at its word.
    static std::string DisplayProblem(const char* display, const char* waylandDisplay,
                                      const char* askedDriver, const char* chosenDriver);
    ~SdlBackend() override;

    void PollEvents(InputState& input, long long frame) override;
    bool QuitRequested() const override { return quit_; }
    void Present(const DisplayList& list) override;
    Vec2 ScreenSize() const override {
        return {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
    }
    bool IsHeadless() const override { return false; }
    void PaceFrame(double targetSeconds) override;
    double RealTime() const override;
    Graphics& graphics() override { return graphics_; }

    /// How frames are drawn (never Auto once open).
    RenderMode renderMode() const { return mode_; }
    /// The window fills the screen (F11), as opened or switched since.
    bool fullscreen() const { return fullscreen_; }
    /// Frames that drew anything (performance checks).
    long long drawnFrames() const { return drawnFrames_; }
    /// Frames that reached their pacing later than half a frame past their deadline.
    long long lateFrames() const { return lateFrames_; }

    /// Whether a hardware (not software-emulated) accelerated renderer exists: never without a
    /// render device in /dev/dri; else the answer remembered in the data folder
    /// (kRendererProbeFile, "accelerated" or "software"; delete it to ask again), else probed in a
    /// child process, so that a GL driver loaded just to ask does not stay in this one's memory.
    static bool HardwareRendererAvailable();
    /// The answer kept at `file`: true for "accelerated", false for "software", nothing for no
    /// answer (a missing, damaged or hostile file, logged).
    static std::optional<bool> RememberedProbe(const std::filesystem::path& file);
    /// Keeps the answer at `file` (never through a link); false, logged, on failure.
    static bool RememberProbe(const std::filesystem::path& file, bool hardware);
    static constexpr const char* kRendererProbeFile = "renderer-probe.txt";

private:
    SdlBackend() = default;
    static bool RenderDeviceExists();
    static bool ProbeHardwareRenderer();
    bool CreateRenderer();
    void DestroyRenderer();
    void RefreshSize();
    void HandleWindowEvent(const SDL_Event& event, InputState& input);
    void HandleKey(const SDL_Event& event, InputState& input);
    void HandleController(const SDL_Event& event, InputState& input);
    void ToggleFullscreen();
    /// Notes the windowed place (not while fullscreen, maximised or minimised).
    void RememberPlacement();
    /// What the window manager draws around the window now (none where SDL cannot tell).
    WindowPlacement::Frame FrameNow() const;
    /// Puts the window at the noted place and size.
    void MoveToPlacement();
    /// After leaving fullscreen, once the window has settled: back to the noted place if the
    /// window manager put it elsewhere.
    void CheckRestoredPlacement();
    Vec2 ToPixels(float x, float y) const;
    void PresentSoftware(const DisplayList& list);
    void PresentAccelerated(const DisplayList& list);
    /// After drawing: the list is what the window shows now.
    void RememberShown(const DisplayList& list);
    /// Writes the frame counts to the file BUBBLEGROVE_FRAME_STATS names, if any (tools/perf).
    void WriteFrameStats() const;

    SdlGraphics graphics_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window surface (software mode)
    RenderMode mode_ = RenderMode::Software;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float pointToPixel_ = 1;
    bool quit_ = false;
    bool redrawAll_ = true;
    std::vector<int> pads_;  // the open game controllers, by joystick instance id
    std::string placementFile_;
    bool placementChanged_ = false;
    bool fullscreen_ = false;
    // After leaving fullscreen, size events of the screen-sized window keep coming for a moment.
    static constexpr std::uint32_t kSettleMs = 500;
    std::uint32_t settleUntil_ = 0;
    bool restorePending_ = false;
    // The windowed place: the frame's corner and the window's own size (WindowPlacement).
    int placeX_ = 0, placeY_ = 0, placeW_ = 0, placeH_ = 0;
    SdlCompositor compositor_;      // software mode
    std::vector<PixelItem> shown_;  // what the window shows now (accelerated mode)
    std::vector<PixelItem> next_;
    Color shownClear_;
    std::uint64_t startCounter_ = 0;
    std::uint64_t nextFrameCounter_ = 0;
    long long drawnFrames_ = 0;
    long long pacedFrames_ = 0;
    long long lateFrames_ = 0;
    double firstDrawnUnixSeconds_ = 0;  // wall clock of the first frame that showed anything
    // Idle pacing: after this many frames without a change or an event, frames slow down.
    static constexpr int kQuietFramesBeforeIdle = 60;
    static constexpr double kIdleFrameStretch = 3;
    // Longer still: frames about 12 a second, within the engine's longest frame step (0.1 s),
    // so game time keeps up with real time.
    static constexpr int kQuietFramesBeforeDeepIdle = 120;
    static constexpr double kDeepIdleFrameStretch = 5;
    int quietFrames_ = 0;
    int eventsSincePace_ = 0;
    long long drawnAtLastPace_ = 0;
};

}  // namespace engine

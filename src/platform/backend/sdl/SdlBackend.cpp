#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/SdlPainter.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

constexpr float kScreenHeightShare = 0.9f;

bool IsSoftwareGl(const char* glRenderer) {
    if (!glRenderer) return true;  // when in doubt, software
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (std::strstr(glRenderer, name)) return true;
    return false;
}

// Runs in the probing child: exit status 0 means a hardware renderer works.
[[noreturn]] void ProbeAndExit() {
    int status = 1;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
            std::strcmp(info.name, "software") != 0) {
            using GetString = const unsigned char* (*)(unsigned int);
            constexpr unsigned int kGlRenderer = 0x1F01;
            const bool gl = std::strncmp(info.name, "opengl", 6) == 0;
            auto getString = gl ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
            const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
            status = gl ? (IsSoftwareGl(name) ? 1 : 0) : 0;
        }
    }
    _exit(status);
}

Key KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_F1:
            return Key::F1;
        case SDL_SCANCODE_F2:
            return Key::F2;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::Shift;
        default:
            return Key::Other;
    }
}

int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

bool SdlBackend::HardwareRendererAvailable() {
    bool listed = false;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
            std::strcmp(info.name, "software") != 0)
            listed = true;
    }
    if (!listed) return false;

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) ProbeAndExit();
    // A driver that hangs must not hang the game: give it three seconds.
    for (int waited = 0; waited < 3000; waited += 10) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        SDL_Delay(10);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlBackendOptions& options) {
    RenderMode mode = options.renderer;
    if (mode == RenderMode::Auto)
        mode = HardwareRendererAvailable() ? RenderMode::Accelerated : RenderMode::Software;

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Write(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->mode_ = mode;

    // Portrait at the design size, smaller where the screen is not tall enough.
    float scale = 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        scale = std::min(1.0f, kScreenHeightShare * static_cast<float>(usable.h) / options.designSize.y);
    const int width = std::max(1, static_cast<int>(std::lround(options.designSize.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(options.designSize.y * scale)));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.window == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (mode == RenderMode::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!backend->window_ || !backend->CreateRenderer()) {
        Log::Write(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    backend->startCounter_ = SDL_GetPerformanceCounter();
    return backend;
}

SdlBackend::~SdlBackend() {
    DestroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

bool SdlBackend::CreateRenderer() {
    if (mode_ == RenderMode::Software) {
        surface_ = SDL_GetWindowSurface(window_);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) return false;
    RefreshSize();
    redrawAll_ = true;
    return true;
}

void SdlBackend::DestroyRenderer() {
    if (!renderer_) return;
    graphics_.ForgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void SdlBackend::RefreshSize() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    if (mode_ == RenderMode::Software && surface_) {
        pixelWidth_ = surface_->w, pixelHeight_ = surface_->h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
    }
    pointToPixel_ = pointsW > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pointsW) : 1;
}

Vec2 SdlBackend::ToPixels(float x, float y) const {
    return {x * pointToPixel_, y * pointToPixel_};
}

void SdlBackend::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (mode_ == RenderMode::Software) {
                // The old surface is gone with the old size: draw on the new one.
                DestroyRenderer();
                if (!CreateRenderer()) {
                    Log::Write(std::string("Cannot draw after a resize: ") + SDL_GetError());
                    quit_ = true;
                }
            } else {
                RefreshSize();
            }
            redrawAll_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            redrawAll_ = true;
            break;
        default:
            break;
    }
}

void SdlBackend::PollEvents(InputState& input, long long) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++eventsSincePace_;
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    input.MouseMove(
                        ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID) {
                    input.MouseMove(
                        ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                    input.MouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    const float y = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                    : event.wheel.preciseY;
                    input.MouseWheel(y);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vec2 at{event.tfinger.x * static_cast<float>(pixelWidth_),
                              event.tfinger.y * static_cast<float>(pixelHeight_)};
                const long long id = event.tfinger.fingerId;
                if (event.type == SDL_FINGERDOWN)
                    input.FingerDown(id, at);
                else if (event.type == SDL_FINGERMOTION)
                    input.FingerMove(id, at);
                else
                    input.FingerUp(id, at);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key key = KeyOf(event.key.keysym.scancode);
                if (key == Key::Other || event.key.repeat) break;
                if (event.type == SDL_KEYDOWN)
                    input.KeyDown(key);
                else
                    input.KeyUp(key);
                break;
            }
            default:
                break;
        }
    }
}

void SdlBackend::Present(const DisplayList& list) {
    if (!renderer_) return;
    if (mode_ == RenderMode::Software)
        PresentSoftware(list);
    else
        PresentAccelerated(list);
    graphics_.MarkShown(list);
    graphics_.Collect();
}

void SdlBackend::PresentSoftware(const DisplayList& list) {
    const PixelRect screen{0, 0, pixelWidth_, pixelHeight_};
    std::vector<PixelRect> areas =
        redrawAll_ ? std::vector<PixelRect>{screen} : ChangedRects(shown_, list, ScreenSize());
    redrawAll_ = false;
    if (areas.empty()) return;

    SdlPainter painter(renderer_, graphics_);
    SdlPainter::ComputeBounds(list, bounds_);
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelRect& area : areas) {
        painter.DrawArea(list, bounds_, area);
        rects.push_back({area.x, area.y, area.w, area.h});
    }
    // The software renderer batches; run its commands, then show only what changed.
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    RememberShown(list);
}

void SdlBackend::PresentAccelerated(const DisplayList& list) {
    if (!redrawAll_ && list.clearColor == shown_.clearColor && list.items == shown_.items) return;
    redrawAll_ = false;
    SdlPainter(renderer_, graphics_).DrawAll(list, {0, 0, pixelWidth_, pixelHeight_});
    SDL_RenderPresent(renderer_);
    RememberShown(list);
}

void SdlBackend::RememberShown(const DisplayList& list) {
    shown_.clearColor = list.clearColor;
    shown_.items.assign(list.items.begin(), list.items.end());
    ++drawnFrames_;
}

void SdlBackend::PaceFrame(double targetSeconds) {
    // A screen that has shown nothing new and heard no event for a while is idle: frames then
    // come at a third of the rate, and any event ends the wait at once, so input feels the same.
    quietFrames_ = (eventsSincePace_ > 0 || drawnFrames_ != drawnAtLastPace_) ? 0 : quietFrames_ + 1;
    eventsSincePace_ = 0;
    drawnAtLastPace_ = drawnFrames_;
    const bool idle = quietFrames_ >= kQuietFramesBeforeIdle;
    if (idle) targetSeconds *= kIdleFrameStretch;

    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto step = static_cast<std::uint64_t>(targetSeconds * static_cast<double>(frequency));
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines follow one another so that sleeping a little long or short evens out; after a
    // stall of more than a frame the rhythm starts again from now.
    nextFrameCounter_ = nextFrameCounter_ == 0 ? now + step : nextFrameCounter_ + step;
    if (now > nextFrameCounter_ + step) nextFrameCounter_ = now;
    if (now >= nextFrameCounter_) return;
    const double remainingMs =
        1000.0 * static_cast<double>(nextFrameCounter_ - now) / static_cast<double>(frequency);
    if (remainingMs < 1) return;
    if (idle) {
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(remainingMs)) == 1) nextFrameCounter_ = 0;
    } else {
        SDL_Delay(static_cast<Uint32>(remainingMs));
    }
}

double SdlBackend::RealTime() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine

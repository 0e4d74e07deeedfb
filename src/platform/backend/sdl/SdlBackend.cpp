#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/sdl/SdlPainter.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

namespace engine {

namespace {

constexpr float kScreenHeightShare = 0.9f;
// The smallest window: half the design size, where the buttons can still be hit.
constexpr int kMinWindowWidth = 240, kMinWindowHeight = 400;
// The window's icon, from the game's art, at a size window managers scale down well.
constexpr const char* kIconArt = "art/app_icon.svg";
constexpr int kIconPixels = 64;
constexpr std::uintmax_t kMaxIconBytes = 1u << 20;
// Game controllers are opened as they are plugged in; SDL reports those present at start too.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER;

// Usable bounds leave out space taken by task bars and docks. A display that cannot be queried is
// skipped, so the result may be empty.
std::vector<WindowPlacement::Area> ScreenAreas() {
    std::vector<WindowPlacement::Area> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// Searches inside the string because drivers put details around the name: "llvmpipe (LLVM, 256
// bits)" counts as software.
bool IsSoftwareGl(const char* glRenderer) {
    if (!glRenderer) return true;  // when in doubt, software
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (std::strstr(glRenderer, name)) return true;
    return false;
}

// Runs in the probing child: exit status 0 means a hardware renderer works.
[[noreturn]] void ProbeAndExit() {
    // Starts as failure, so any step that does not work leaves the answer at "no hardware".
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
            // Creating the renderer has made its GL context current, which glGetString needs. The
            // function is looked up at run time, so the program need not link to GL.
            auto getString = gl ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
            const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
            // An accelerated driver that is not OpenGL counts as hardware without a further look.
            status = gl ? (IsSoftwareGl(name) ? 1 : 0) : 0;
        }
    }
    // Skips the exit handlers and the flushing of stdio buffers, both of which the child inherited
    // from the game. The window and renderer end with the process.
    _exit(status);
}

// Scancodes name physical positions, so the mapping does not shift with the keyboard layout. Keys
// that give Other are dropped in HandleKey.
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
        case SDL_SCANCODE_PAUSE:
            return Key::Pause;
        default:
            return Key::Other;
    }
}

// Buttons without a counterpart give nothing, and HandleController then reports no change.
std::optional<PadButton> PadButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// Left, right and middle become 0, 1 and 2. Any further button gives -1, which PollEvents passes
// on as it is.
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

void SetIcon(SDL_Window* window) {
    const std::filesystem::path path = Resources::AssetPath(kIconArt);
    FileRead read = SafeFile::Read(path, kMaxIconBytes);
    if (read.status != ReadStatus::Ok) {
        Log::Write("The window has no icon: cannot read " + path.string() + " (" + read.error + ")");
        return;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(read.contents.data(), static_cast<int>(read.contents.size()));
    SDL_Surface* icon = stream ? IMG_LoadSizedSVG_RW(stream, kIconPixels, kIconPixels) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!icon) {
        Log::Write("The window has no icon: cannot draw " + path.string() + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

// A missing directory sets the error and yields an empty iteration, so the answer is false rather
// than an exception. The rfind at position 0 tests for a prefix: "card0" and "renderD128" match,
// "by-path" does not.
bool SdlBackend::RenderDeviceExists() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// Asks in two stages: SDL's list of compiled-in drivers costs little and can rule hardware out,
// and then a child process really creates a renderer. A driver that crashes takes down the child
// alone.
bool SdlBackend::ProbeHardwareRenderer() {
    bool listed = false;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
            std::strcmp(info.name, "software") != 0)
            listed = true;
    }
    if (!listed) return false;

    // Open calls this before it starts its own SDL subsystems, so parent and child do not share a
    // display connection made there.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) ProbeAndExit();
    // A driver that hangs must not hang the game: give it three seconds.
    for (int waited = 0; waited < 3000; waited += 10) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        // A child killed by a signal has not exited normally, so a crash in the driver also reads
        // as no hardware.
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        SDL_Delay(10);
    }
    kill(child, SIGKILL);
    // Collects the killed child, which would otherwise remain as a zombie process.
    waitpid(child, nullptr, 0);
    return false;
}

bool SdlBackend::HardwareRendererAvailable() {
    // Without a render device there is no GPU to ask about; loading a GL driver to hear that
    // costs a child of some 80 MB and a tenth of a second.
    if (!RenderDeviceExists()) return false;
    const std::filesystem::path remembered = Device::PersistentDataPath() / kRendererProbeFile;
    if (const std::optional<bool> answer = RememberedProbe(remembered)) return *answer;
    const bool hardware = ProbeHardwareRenderer();
    if (!Device::PersistentDataProblem()) RememberProbe(remembered, hardware);
    return hardware;
}

std::optional<bool> SdlBackend::RememberedProbe(const std::filesystem::path& file) {
    const FileRead read = SafeFile::Read(file, SafeFile::MAX_RECORD_SIZE);
    if (read.status == ReadStatus::Missing) return std::nullopt;
    if (read.status == ReadStatus::Ok) {
        const std::string answer = read.contents.substr(0, read.contents.find_first_of(" \t\r\n"));
        if (answer == "accelerated") return true;
        if (answer == "software") return false;
    }
    Log::Write("Ignoring the unreadable renderer probe file " + file.string() +
               (read.error.empty() ? "" : ": " + read.error));
    return std::nullopt;
}

bool SdlBackend::RememberProbe(const std::filesystem::path& file, bool hardware) {
    SafeFile::RemoveStaleTemporaries(file, std::filesystem::file_time_type::clock::now());
    std::string error;
    if (SafeFile::Replace(file, hardware ? "accelerated\n" : "software\n", error, 0644)) return true;
    Log::Write("Cannot remember the renderer probe: " + error);
    return false;
}

// Works on the given names alone, so it can be asked twice: with a null chosenDriver before SDL
// starts, and with the real driver after. A driver asked for by name is accepted even if it shows
// nothing. Variables that are set but empty count as unset.
std::string SdlBackend::DisplayProblem(const char* display, const char* waylandDisplay,
                                       const char* askedDriver, const char* chosenDriver) {
    auto named = [](const char* value) { return value && *value; };
    if (named(askedDriver)) return "";
    if (!named(display) && !named(waylandDisplay)) return "no display";
    if (named(chosenDriver) &&
        (std::strcmp(chosenDriver, "offscreen") == 0 || std::strcmp(chosenDriver, "dummy") == 0))
        return "no display";
    return "";
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlBackendOptions& options, std::string* whyNot) {
    auto fail = [whyNot](std::string reason) -> std::unique_ptr<SdlBackend> {
        if (whyNot) *whyNot = std::move(reason);
        return nullptr;
    };
#ifdef __EMSCRIPTEN__
    // In the browser the page's canvas is the window and WebGL (or its software fallback) draws.
    RenderMode mode = options.renderer == RenderMode::Auto ? RenderMode::Accelerated : options.renderer;
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail(SDL_GetError());
#else
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Before the renderer probe and SDL's own start, both of which would wait on a display.
    if (std::string problem = DisplayProblem(display, wayland, asked, nullptr); !problem.empty())
        return fail(problem);

    RenderMode mode = options.renderer;
    if (mode == RenderMode::Auto)
        mode = HardwareRendererAvailable() ? RenderMode::Accelerated : RenderMode::Software;

    // The click that brings the window back to the front is a click on the game too: a button
    // pressed there, the pause menu's after the focus was lost, works the first time.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail(SDL_GetError());
    if (std::string problem = DisplayProblem(display, wayland, asked, SDL_GetCurrentVideoDriver());
        !problem.empty()) {
        SDL_QuitSubSystem(kSubsystems);
        return fail(problem);
    }
#endif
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
    if (mode == RenderMode::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Where the player left the window, if that place is still on a screen, and whether it was
    // left fullscreen (unless the command line says which).
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = width, h = height;
    bool fullscreen = options.window == WindowMode::Fullscreen;
    backend->placementFile_ = options.placementFile;
    if (!options.placementFile.empty()) {
        SafeFile::RemoveStaleTemporaries(options.placementFile,
                                         std::filesystem::file_time_type::clock::now());
        if (auto kept = WindowPlacement::Load(options.placementFile)) {
            if (options.window == WindowMode::Remembered) fullscreen = kept->fullscreen;
            if (kept->IsReachableOn(ScreenAreas())) {
                const WindowPlacement fitted = kept->FittedTo(ScreenAreas());
                x = fitted.x, y = fitted.y, w = fitted.width, h = fitted.height;
            }
        }
    }
    if (x == SDL_WINDOWPOS_CENTERED && usable.w > 0) {
        // Centred on the screen's usable part: a place in numbers, kept as any other.
        x = usable.x + (usable.w - w) / 2;
        y = usable.y + std::max(0, (usable.h - h) / 2);
    }
    backend->placeX_ = x, backend->placeY_ = y, backend->placeW_ = w, backend->placeH_ = h;
    backend->fullscreen_ = fullscreen;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the screen's own place and size, a fullscreen window fills the screen even where
        // no window manager would move it there.
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(0, &screen) == 0) x = screen.x, y = screen.y, w = screen.w, h = screen.h;
    }
    // A new window is placed by its frame's corner, as the place is kept (WindowPlacement).
    backend->window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!backend->window_ || !backend->CreateRenderer()) return fail(SDL_GetError());
    SDL_SetWindowMinimumSize(backend->window_, std::min(kMinWindowWidth, backend->placeW_),
                             std::min(kMinWindowHeight, backend->placeH_));
    SetIcon(backend->window_);
    backend->placementChanged_ = false;
    backend->startCounter_ = SDL_GetPerformanceCounter();
    return backend;
}

SdlBackend::~SdlBackend() {
    // Save() says why it failed.
    if (placementChanged_ && !placementFile_.empty())
        WindowPlacement{placeX_, placeY_, placeW_, placeH_, fullscreen_}.Save(placementFile_);
    for (int id : pads_)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
    WriteFrameStats();
    DestroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

bool SdlBackend::CreateRenderer() {
    if (mode_ == RenderMode::Software) {
        surface_ = SDL_GetWindowSurface(window_);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) {
            graphics_.SetScreen(renderer_, surface_);
            graphics_.SetPreparer([this](const DisplayList& list) {
                if (renderer_) compositor_.Prepare(list, renderer_, graphics_);
            });
        }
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
    graphics_.SetPreparer(nullptr);
    graphics_.ForgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

// Windows are measured in points and drawn in pixels, which differ on high-density screens. 960
// pixels across 480 points give a factor of 2, and ToPixels then turns a mouse at (100, 50) into
// (200, 100). The width alone sets the factor for both axes.
void SdlBackend::RefreshSize() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    if (mode_ == RenderMode::Software && surface_) {
        pixelWidth_ = surface_->w, pixelHeight_ = surface_->h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
    }
    pointToPixel_ = pointsW > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pointsW) : 1;
    // The limits depend on the picture's size, so they are set again with each change of it.
    graphics_.SetTurnedBytesLimit(SdlGraphics::TurnedBytesLimitFor(pixelWidth_, pixelHeight_));
    graphics_.SetArtBytesLimit(SdlGraphics::ArtBytesLimitFor(pixelWidth_, pixelHeight_));
}

Vec2 SdlBackend::ToPixels(float x, float y) const {
    return {x * pointToPixel_, y * pointToPixel_};
}

WindowPlacement::Frame SdlBackend::FrameNow() const {
    WindowPlacement::Frame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        return {};
    return frame;
}

void SdlBackend::RememberPlacement() {
    // Our own fullscreen flag, not SDL's: without a window manager SDL may drop its flag while
    // the window still covers the screen, and a late size event would be kept as the window's.
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (fullscreen_ || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    if (SDL_GetTicks() < settleUntil_) return;
    // SDL tells where the window's own area is; the place is kept by the frame's corner.
    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    SDL_GetWindowPosition(window_, &areaX, &areaY);
    SDL_GetWindowSize(window_, &areaW, &areaH);
    const WindowPlacement place = WindowPlacement::OfArea(areaX, areaY, areaW, areaH, FrameNow());
    placeX_ = place.x, placeY_ = place.y, placeW_ = place.width, placeH_ = place.height;
    placementChanged_ = true;
}

void SdlBackend::MoveToPlacement() {
    // SDL moves a window by its own area and takes off the frame it knows of now: the area's
    // corner for that frame puts the frame's corner at the kept place.
    const WindowPlacement place{placeX_, placeY_, placeW_, placeH_};
    const WindowPlacement::Frame frame = FrameNow();
    SDL_SetWindowSize(window_, placeW_, placeH_);
    SDL_SetWindowPosition(window_, place.AreaX(frame), place.AreaY(frame));
}

void SdlBackend::CheckRestoredPlacement() {
    if (!restorePending_ || fullscreen_ || SDL_GetTicks() < settleUntil_) return;
    restorePending_ = false;
    // The window manager may have put the window back by its own idea of it, or moved it while
    // the frame was still a fullscreen one's: once settled, the kept place wins.
    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    SDL_GetWindowPosition(window_, &areaX, &areaY);
    SDL_GetWindowSize(window_, &areaW, &areaH);
    const WindowPlacement now = WindowPlacement::OfArea(areaX, areaY, areaW, areaH, FrameNow());
    if (now.x != placeX_ || now.y != placeY_ || now.width != placeW_ || now.height != placeH_)
        MoveToPlacement();
}

void SdlBackend::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Write(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        fullscreen_ = !fullscreen_;
        return;
    }
    placementChanged_ = true;
    if (!fullscreen_ && placeW_ > 0) {
        // Back where it was, also where no window manager restores it; the screen-sized events
        // still on their way are not the window's place, and once they are over the place is
        // checked again.
        MoveToPlacement();
        settleUntil_ = SDL_GetTicks() + kSettleMs;
        restorePending_ = true;
    }
    redrawAll_ = true;
}

void SdlBackend::HandleKey(const SDL_Event& event, InputState& input) {
    const SDL_Scancode code = event.key.keysym.scancode;
    const bool down = event.type == SDL_KEYDOWN;
    // F11 and Alt+Enter belong to the window; the game never sees them (Alt+Enter throws nothing).
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code == SDL_SCANCODE_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) {
        // A held key repeats its down event, which would switch back and forth. The release is
        // swallowed as well, so the game does not see half a key press.
        if (down && !event.key.repeat) ToggleFullscreen();
        return;
    }
    const Key key = KeyOf(code);
    // Auto-repeat is dropped, so holding a key gives the game one KeyDown.
    if (key == Key::Other || event.key.repeat) return;
    if (down)
        input.KeyDown(key);
    else
        input.KeyUp(key);
}

void SdlBackend::HandleController(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // "which" is the device index here, and the instance id in every later event.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                pads_.push_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
                const char* name = SDL_GameControllerName(pad);
                Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (std::erase(pads_, event.cdevice.which) > 0) {
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
                    SDL_GameControllerClose(pad);
                input.PadRemoved();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = PadButtonOf(event.cbutton.button))
                input.PadButtonChanged(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float value = static_cast<float>(event.caxis.value) / 32767.0f;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.PadAxisMoved(PadAxis::LeftX, value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.PadAxisMoved(PadAxis::LeftY, value);
            break;
        }
        default:
            break;
    }
}

void SdlBackend::HandleWindowEvent(const SDL_Event& event, InputState& input) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
#ifdef __EMSCRIPTEN__
        case SDL_WINDOWEVENT_HIDDEN:  // the tab or the browser went to the background
#endif
            input.FocusLost();
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberPlacement();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberPlacement();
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
    CheckRestoredPlacement();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++eventsSincePace_;
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event, input);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                HandleController(event, input);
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
            case SDL_KEYUP:
                HandleKey(event, input);
                break;
            default:
                break;
        }
    }
}

void SdlBackend::Present(const DisplayList& list) {
    // The renderer is null after a failed rebuild on resize.
    if (!renderer_) return;
    if (mode_ == RenderMode::Software)
        PresentSoftware(list);
    else
        PresentAccelerated(list);
    // Runs also when the frame was left undrawn, since its pictures are still on the screen. The
    // list is marked before Collect runs.
    graphics_.MarkShown(list);
    graphics_.Collect();
}

void SdlBackend::PresentSoftware(const DisplayList& list) {
    const std::vector<PixelRect>& areas =
        compositor_.Draw(list, renderer_, graphics_, {0, 0, pixelWidth_, pixelHeight_}, redrawAll_);
    redrawAll_ = false;
    // No areas means the window already shows this list. It is then not updated, and the frame
    // does not count as drawn.
    if (areas.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelRect& area : areas) rects.push_back({area.x, area.y, area.w, area.h});
    // Copies just the changed rectangles from the surface to the window.
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    RememberShown(list);
}

void SdlBackend::PresentAccelerated(const DisplayList& list) {
    // The qualifier is needed because the member function ToPixels hides the free function of that
    // name.
    engine::ToPixels(list, next_);
    // Draws the whole frame or nothing, as the back buffer's content cannot be relied on after a
    // present. Comparing converted lists means a change too small to alter the pixel form costs no
    // drawing.
    if (!redrawAll_ && list.clearColor == shownClear_ && next_ == shown_) return;
    redrawAll_ = false;
    SdlPainter(renderer_, graphics_).DrawAll(next_, list.clearColor, {0, 0, pixelWidth_, pixelHeight_});
    SDL_RenderPresent(renderer_);
    shownClear_ = list.clearColor;
    // Swapping keeps both buffers' memory for the next conversion. next_ now holds the older list,
    // which the next call overwrites before comparing.
    std::swap(shown_, next_);
    RememberShown(list);
}

// Called for frames that really reached the window. PaceFrame compares the counter with its last
// value to learn whether the picture moved.
void SdlBackend::RememberShown(const DisplayList& list) {
    ++drawnFrames_;
    if (firstDrawnUnixSeconds_ == 0 && !list.items.empty())
        firstDrawnUnixSeconds_ =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SdlBackend::WriteFrameStats() const {
    const char* path = std::getenv("BUBBLEGROVE_FRAME_STATS");
    if (!path || !*path) return;
    char line[256];
    std::snprintf(
        line, sizeof line,
        "frames %lld drawn %lld late %lld seconds %.3f firstDrawn %.3f turnedBytes %zu artBytes %zu\n",
        pacedFrames_, drawnFrames_, lateFrames_, RealTime(), firstDrawnUnixSeconds_, graphics_.turnedBytes(),
        graphics_.artBytes());
    std::string error;
    if (!SafeFile::Write(path, line, error)) Log::Write("Cannot write the frame statistics: " + error);
}

void SdlBackend::PaceFrame(double targetSeconds) {
    // A screen that has shown nothing new and heard no event for a while is idle: frames then
    // come at a third of the rate, after a few seconds at a fifth, and any event ends the wait at
    // once, so input feels the same.
    quietFrames_ = (eventsSincePace_ > 0 || drawnFrames_ != drawnAtLastPace_) ? 0 : quietFrames_ + 1;
    // Reset on each call, so the next one judges just the time between the two.
    eventsSincePace_ = 0;
    drawnAtLastPace_ = drawnFrames_;
    const bool idle = quietFrames_ >= kQuietFramesBeforeIdle;
    if (idle)
        targetSeconds *=
            quietFrames_ >= kQuietFramesBeforeDeepIdle ? kDeepIdleFrameStretch : kIdleFrameStretch;

    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    // Converts seconds to counter ticks: 0.01 s at a frequency of 1000000 is 10000 ticks.
    const auto step = static_cast<std::uint64_t>(targetSeconds * static_cast<double>(frequency));
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines follow one another so that sleeping a little long or short evens out; after a
    // stall of more than a frame the rhythm starts again from now.
    nextFrameCounter_ = nextFrameCounter_ == 0 ? now + step : nextFrameCounter_ + step;
    ++pacedFrames_;
    // With a step of 10 and a deadline of 110, a frame at 113 is on time, one at 118 is late but
    // keeps the rhythm, and one at 125 is late and restarts it from 125. Idle frames are not
    // counted as late.
    if (!idle && now > nextFrameCounter_ + step / 2) ++lateFrames_;
    if (now > nextFrameCounter_ + step) nextFrameCounter_ = now;
    // The deadline has passed, so the frame goes on without waiting and the following ones can
    // catch up.
    if (now >= nextFrameCounter_) return;
    const double remainingMs =
        1000.0 * static_cast<double>(nextFrameCounter_ - now) / static_cast<double>(frequency);
    // Both waits take whole milliseconds, so a shorter rest would round down to nothing.
    if (remainingMs < 1) return;
    if (idle) {
        // With a null pointer the event stays in the queue for PollEvents. Zeroing the deadline
        // makes the next call start from its own present time, rather than from a deadline
        // stretched for idling.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(remainingMs)) == 1) nextFrameCounter_ = 0;
    } else {
        SDL_Delay(static_cast<Uint32>(remainingMs));
    }
}

double SdlBackend::RealTime() const {
    // Seconds since Open finished, taken from the counter value it stored last.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine

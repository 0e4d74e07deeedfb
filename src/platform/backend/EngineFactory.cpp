#include "platform/backend/EngineFactory.h"

#include "platform/ads/AdsService.h"
#include "platform/anim/AnimationService.h"
#include "platform/audio/AudioService.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/NullAudioDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/WindowPlacement.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Letterbox.h"
#include "platform/render/RenderService.h"
#include "platform/render/SceneFade.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiService.h"

namespace engine {

namespace {

std::unique_ptr<Backend> MakeBackend(const EngineOptions& options, std::string* whyNot) {
    if (options.headless) {
        std::unique_ptr<Graphics> graphics;
        if (options.screenshot) graphics = std::make_unique<SdlGraphics>();
        return std::make_unique<HeadlessBackend>(options.screenSize, std::move(graphics));
    }
    return SdlBackend::Open(
        {
            .title = options.title,
            .designSize = options.screenSize,
            .renderer = options.renderer,
            .window = options.window,
            .placementFile = options.keepWindowPlacement
                                 ? (Device::PersistentDataPath() / WindowPlacement::kFileName).string()
                                 : std::string(),
        },
        whyNot);
}

}  // namespace

std::unique_ptr<Engine> CreateEngine(const EngineOptions& options, std::string* whyNot) {
    std::unique_ptr<Backend> backend = MakeBackend(options, whyNot);
    if (!backend) return nullptr;
    Graphics& graphics = backend->graphics();
    auto engine = std::make_unique<Engine>(std::move(backend),
                                           EngineConfig{
                                               .fixedFrameTime = options.headless || options.fixedFrameTime,
                                               .frameTime = options.frameTime,
                                               .seed = options.seed,
                                           });
    // Services run in the order they are added, each frame phase in turn (Service.h).
    RenderService& render = engine->AddService<RenderService>(graphics);
    engine->AddService<PhysicsWorld>();
    engine->AddService<AnimationService>();
    engine->AddService<TweenService>();
    std::unique_ptr<AudioDevice> audio;
    if (options.headless)
        audio = std::make_unique<NullAudioDevice>();
    else
        audio = SdlAudioDevice::OpenOrNull();
    engine->AddService<AudioService>(std::move(audio));
    engine->AddService<UiService>(render);
    // After the UI, so that house ads draw over it.
    engine->AddService<ads::AdsService>(&render);
    // Its pass comes after the UI's and the ads', so a scene change's dim covers everything.
    engine->AddService<SceneFade>(render);
    // Last: keeps everything to the play area and lays the backdrop beside it.
    engine->AddService<Letterbox>(graphics);
    return engine;
}

}  // namespace engine

#include "platform/backend/EngineFactory.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/RenderService.h"

namespace engine {

namespace {

std::unique_ptr<Backend> MakeBackend(const EngineOptions& options) {
    if (options.headless) {
        std::unique_ptr<Graphics> graphics;
        if (options.screenshot) graphics = std::make_unique<SdlGraphics>();
        return std::make_unique<HeadlessBackend>(options.screenSize, std::move(graphics));
    }
    return SdlBackend::Open({
        .title = options.title,
        .designSize = options.screenSize,
        .renderer = options.renderer,
        .window = options.window,
    });
}

}  // namespace

std::unique_ptr<Engine> CreateEngine(const EngineOptions& options) {
    std::unique_ptr<Backend> backend = MakeBackend(options);
    if (!backend) return nullptr;
    Graphics& graphics = backend->graphics();
    auto engine = std::make_unique<Engine>(std::move(backend), EngineConfig{
                                                                   .fixedFrameTime = options.headless || options.fixedFrameTime,
                                                                   .frameTime = options.frameTime,
                                                                   .seed = options.seed,
                                                               });
    // Services run in the order they are added, each frame phase in turn (Service.h).
    RenderService& render = engine->AddService<RenderService>(graphics);
    (void)render;
    // ---- Other services go here, in this order: -----------------------------------------
    //   physics (FixedStep), animation and skeletons (Update), tweens (LateUpdate), audio, and
    //   the UI, which takes `render` and registers its pass with render.AddPass(...).
    // -----------------------------------------------------------------------------------------
    return engine;
}

}  // namespace engine

/*
 * Queues ad events for later frames and holds at most one full-screen ad, whose presence drives
 * both input capture and drawing. Post stamps an event with its frame and due time, and Update
 * removes and runs what is due. OpenFullScreen sets the ad, CatchInput consults it, and
 * CloseFullScreen clears it before running the close handler. The overlay is drawn by a pass on
 * the render service or by Render, never by both.
 */
#include "platform/ads/AdsService.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdsInputShield.h"
#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderService.h"

namespace engine::ads {

namespace {

constexpr Vec2 kArtSize{480, 800};  // the house interstitial's design size
constexpr Color kBackdrop{0.06f, 0.08f, 0.14f, 1};
constexpr const char* kBannerArt = "art/ad_banner.svg";
constexpr const char* kInterstitialArt = "art/ad_interstitial.svg";
constexpr const char* kCloseBackArt = "art/button_round.svg";
constexpr const char* kCloseIconArt = "art/icon_close.svg";

// Height alone sets the scale: a window 1200 pixels high gives 1200 / 800 = 1.5, whatever its
// width.
float DesignScale(Vec2 screenSize) {
    return screenSize.y / AdsService::kDesignHeight;
}

int Px(float v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}

void Draw(DisplayList& list, TextureId texture, Rect at, Color color = Color::White()) {
    DrawItem item;
    item.texture = texture;
    item.destination = at;
    item.color = color;
    list.items.push_back(item);
}

void DrawArt(DisplayList& list, Graphics& graphics, const char* asset, Rect at) {
    Draw(list, graphics.Svg(asset, Px(at.w), Px(at.h)), at);
}

}  // namespace

AdsService::AdsService(RenderService* render) {
    // The rewarded video is a static object that outlives engines, so its flags and handlers are
    // cleared here and again in the destructor.
    RewardBasedVideoAd::Instance().Reset();
    if (render) {
        ownRender_ = false;
        render->AddPass([this](DisplayList& list, Graphics& graphics, Vec2 screenSize) {
            DrawOverlay(list, graphics, screenSize);
        });
    }
}

AdsService::~AdsService() {
    RewardBasedVideoAd::Instance().Reset();
}

AdsService* AdsService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<AdsService>() : nullptr;
}

// --- events ---------------------------------------------------------------------------

void AdsService::Post(float delaySeconds, std::function<void()> event) {
    const TimeState& time = Engine::Current().time();
    pending_.push_back({std::move(event), time.frameCount, time.unscaledTime + delaySeconds});
}

void AdsService::Update(float) {
    const TimeState& time = Engine::Current().time();
    std::vector<Pending> due;
    // Both tests are needed: an event posted with delay 0 in frame 10 is already due by time, but
    // the frame test holds it until frame 11.
    auto isDue = [&time](const Pending& p) {
        return p.postedFrame < time.frameCount && time.unscaledTime >= p.due;
    };
    // The same predicate and clock serve both calls, so exactly the copied events leave the queue.
    // Running them from `due` lets a handler's Post grow pending_ without invalidating the loop.
    std::copy_if(pending_.begin(), pending_.end(), std::back_inserter(due), isDue);
    std::erase_if(pending_, isDue);
    // Handlers may post more (a reload on failure); those wait for a later frame.
    for (Pending& p : due) p.event();
}

// --- overlays -------------------------------------------------------------------------

void AdsService::AddBanner(std::weak_ptr<const BannerSlot> banner) {
    // Expired slots are dropped only when a banner is added; until then DrawOverlay skips them
    // because their lock fails.
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(std::move(banner));
}

void AdsService::OpenFullScreen(bool closeButton, std::function<void()> onClose) {
    fullScreen_ = std::make_unique<FullScreen>(FullScreen{closeButton, std::move(onClose)});
    // The shield is created once and kept. With no ad open it has no effect, since CatchInput
    // returns at once.
    if (!shield_) {
        Engine& engine = Engine::Current();
        GameObject& holder = engine.PersistentScene().CreateObject("AdsInputShield");
        holder.AddComponent<AdsInputShield>();
        shield_ = holder;
    }
}

void AdsService::CloseFullScreen() {
    if (!fullScreen_) return;
    // The handler is moved out first because the reset destroys its holder. When it runs, the ad
    // already counts as closed, so it may open another.
    auto onClose = std::move(fullScreen_->onClose);
    fullScreen_.reset();
    if (onClose) onClose();
}

void AdsService::CatchInput(InputState& input) {
    if (!fullScreen_) return;
    if (fullScreen_->closeButton) {
        Rect close = CloseButtonRect(Engine::Current().backend().ScreenSize());
        bool pressed = input.mouseDown[0] && close.Contains(input.mousePosition);
        for (const Touch& t : input.touches)
            if (t.phase == TouchPhase::Began && close.Contains(t.position)) pressed = true;
        bool back =
            std::find(input.keysDown.begin(), input.keysDown.end(), Key::Escape) != input.keysDown.end();
        // The input is emptied below even when this closes the ad, so the closing press cannot
        // also hit a game button under it.
        if (pressed || back) CloseFullScreen();
    }
    // The game under the ad gets nothing of this frame: no presses, releases, touches or keys.
    for (int b = 0; b < 3; ++b) input.mouseDown[b] = input.mouseUp[b] = input.mouseHeld[b] = false;
    input.touches.clear();
    input.keysDown.clear();
    input.keysHeld.clear();
}

void AdsService::Render(DisplayList& list) {
    if (!ownRender_) return;
    Backend& backend = Engine::Current().backend();
    DrawOverlay(list, backend.graphics(), backend.ScreenSize());
}

void AdsService::DrawOverlay(DisplayList& list, Graphics& graphics, Vec2 screenSize) const {
    // Items are appended back to front: banners, backdrop, art, then the close button.
    for (const auto& weak : banners_)
        if (auto banner = weak.lock(); banner && banner->shown)
            DrawArt(list, graphics, kBannerArt, BannerRect(screenSize, banner->position));
    if (!fullScreen_) return;
    Draw(list, 0, {0, 0, screenSize.x, screenSize.y}, kBackdrop);
    DrawArt(list, graphics, kInterstitialArt, FullScreenArtRect(screenSize));
    if (fullScreen_->closeButton) {
        Rect button = CloseButtonRect(screenSize);
        DrawArt(list, graphics, kCloseBackArt, button);
        // A fifth is cut from each side, so the icon takes 60% of the button: 33.6 of 56 pixels at
        // scale 1.
        float inset = button.w * 0.2f;
        DrawArt(list, graphics, kCloseIconArt,
                {button.x + inset, button.y + inset, button.w - 2 * inset, button.h - 2 * inset});
    }
}

// In a 720 × 1200 window the scale is 1.5, so the banner is 480 × 75 at x = 120, with y = 1125 at
// the bottom or 0 at the top.
Rect AdsService::BannerRect(Vec2 screenSize, AdPosition position) {
    float s = DesignScale(screenSize);
    float w = kBannerSize.x * s, h = kBannerSize.y * s;
    float y = position == AdPosition::Top ? 0 : screenSize.y - h;
    return {(screenSize.x - w) / 2, y, w, h};
}

Rect AdsService::CloseButtonRect(Vec2 screenSize) {
    float s = DesignScale(screenSize);
    float size = kCloseButtonSize * s, margin = kCloseButtonMargin * s;
    return {screenSize.x - margin - size, margin, size, size};
}

Rect AdsService::FullScreenArtRect(Vec2 screenSize) {
    // The whole art, as large as the window allows, centred on the backdrop.
    float s = std::min(screenSize.x / kArtSize.x, screenSize.y / kArtSize.y);
    // A 720 × 1000 window gives min(1.5, 1.25) = 1.25: the art is 600 × 1000 at x = 60, with
    // backdrop on both sides.
    float w = kArtSize.x * s, h = kArtSize.y * s;
    return {(screenSize.x - w) / 2, (screenSize.y - h) / 2, w, h};
}

}  // namespace engine::ads

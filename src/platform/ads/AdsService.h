#pragma once
// The advertising SDK's place in the frame loop: it delivers the ads' events during its Update
// (on the main thread, a frame or more after the call that caused them) and, for the demo
// provider, draws the house ads and keeps the game's input away while a full-screen ad shows.
//
// Input: while a full-screen ad is open, a shield component (AdsInputShield, in the persistent
// scene, created with the first full-screen ad) runs ahead of the game scene's components
// each frame. It reads the press for the close button (or Escape) and then empties the
// frame's mouse buttons, touches and keys, so neither the game's components nor the UI see it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/Ads.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"

namespace engine {
class GameObject;
class Graphics;
class InputState;
class RenderService;
}  // namespace engine

namespace engine::ads {

/// A banner as the overlay draws it.
struct BannerSlot {
    bool shown = false;  ///< loaded, visible and from the demo provider
    AdPosition position = AdPosition::Bottom;
};

class AdsService : public Service {
public:
    static constexpr float kDesignHeight = 800;
    static constexpr Vec2 kBannerSize{320, 50};          ///< design pixels
    static constexpr float kCloseButtonSize = 56;        ///< design pixels
    static constexpr float kCloseButtonMargin = 12;      ///< design pixels from the top-right corner
    static constexpr float kOfflineFailureDelay = 0.5f;  ///< unscaled seconds
    static constexpr float kVideoSeconds = 1;

    /// With a render service, the house ads draw in a pass of its own (add this service
    /// after the UI so the pass comes last); without one, in this service's Render.
    explicit AdsService(RenderService* render = nullptr);
    ~AdsService() override;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    /// The current engine's ads service, or nullptr when it has none.
    static AdsService* Current();

    void Update(float dt) override;
    void Render(DisplayList& list) override;

    /// Runs `event` during a later Update: not in this frame, and not before `delaySeconds`
    /// of unscaled time have passed. Events due together run in the order they were posted.
    void Post(float delaySeconds, std::function<void()> event);

    /// A banner to draw while its slot says so; it stops when the slot goes.
    void AddBanner(std::weak_ptr<const BannerSlot> banner);

    /// Opens the full-screen house ad. With a close button, the button or Escape closes it;
    /// without one, only CloseFullScreen does. `onClose` runs whichever way it closes.
    void OpenFullScreen(bool closeButton, std::function<void()> onClose);
    void CloseFullScreen();
    bool fullScreenOpen() const { return fullScreen_ != nullptr; }

    /// Takes this frame's input while a full-screen ad is open (called by the shield).
    void CatchInput(InputState& input);

    /// Appends the house ads that show now.
    void DrawOverlay(DisplayList& list, Graphics& graphics, Vec2 screenSize) const;

    /// Screen pixels (top-left origin) for a window size.
    static Rect BannerRect(Vec2 screenSize, AdPosition position);
    static Rect CloseButtonRect(Vec2 screenSize);
    static Rect FullScreenArtRect(Vec2 screenSize);

private:
    struct Pending {
        std::function<void()> event;
        long long postedFrame;
        double due;
    };
    struct FullScreen {
        bool closeButton;
        std::function<void()> onClose;
    };

    std::vector<Pending> pending_;
    std::vector<std::weak_ptr<const BannerSlot>> banners_;
    std::unique_ptr<FullScreen> fullScreen_;
    Ref<GameObject> shield_;
    bool ownRender_ = true;
};

}  // namespace engine::ads

#pragma once
// The advertising SDK as the game uses it: banner, interstitial and rewarded video, each
// with create, load, is-loaded, show, hide and events. Events are delivered on the main
// thread from the frame loop, never from inside the call that causes them: the AdsService
// (AdsService.h) runs them during its Update. A provider does the work:
// - offline (the default): every load fails 0.5 s later with "No network connection: ads are
//   unavailable offline"; nothing is ever loaded and Show does nothing;
// - demo (--ads demo): loads succeed the next frame; the banner draws a local house banner,
//   the interstitial a full-screen house ad with a close button, and a rewarded video plays
//   for one second. While a full-screen ad shows, it takes every press and key.
// Ads are not copied or moved (the event handlers belong to one object); hold them by pointer.
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

/// The message of every failed load with the offline provider.
inline constexpr const char* kOfflineMessage = "No network connection: ads are unavailable offline";

struct AdRequest {};  ///< requests carry no options

enum class AdPosition { Bottom, Top };

/// Events of one ad. Handlers left empty are not called.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onStarted;   ///< rewarded video only
    std::function<void()> onRewarded;  ///< rewarded video only
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;
};

/// The standard 320 × 50 banner. Like the mobile SDK's, a new banner is visible: it appears as
/// soon as it has loaded, until Hide().
class BannerView {
public:
    BannerView(std::string adUnitId, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    bool IsLoaded() const;
    bool visible() const;
    AdEvents events;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

/// A full-screen ad, shown once per load (after Show it is no longer loaded). Events:
/// onLoaded or onFailedToLoad; onOpening when shown; onClosed when its close button or
/// Escape (the back button) is pressed.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    /// Shows a loaded ad; does nothing when none is loaded.
    void Show();
    bool showing() const;
    AdEvents events;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

/// The SDK's rewarded video. Show (when loaded) fires onOpening and onStarted, and one second
/// later onRewarded and onClosed.
class RewardBasedVideoAd {
public:
    /// The SDK's shared rewarded-video instance. Its state and handlers last as long as the
    /// AdsService (a new engine starts with a clean instance).
    static RewardBasedVideoAd& Instance();
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();
    AdEvents events;

private:
    friend class AdsService;
    RewardBasedVideoAd() = default;
    void Reset();
    bool loaded_ = false;
    bool playing_ = false;
};

enum class ProviderKind { Offline, Demo };

/// Chooses the provider for ads created from now on and for the rewarded video's next load
/// (the command line's --ads). Offline until set.
void SetProvider(ProviderKind kind);

}  // namespace engine::ads

#pragma once
// The advertising SDK as the game uses it: banner, interstitial and rewarded video, each
// with create, load, is-loaded, show, hide and events. Events are delivered on the main
// thread from the frame loop. A provider does the work: offline (every load fails a moment
// later, the truth without a network) or demo (loads at once and shows local house ads).
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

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

class BannerView {
public:
    BannerView(std::string adUnitId, AdPosition position);
    ~BannerView();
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

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    bool showing() const;
    AdEvents events;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

class RewardBasedVideoAd {
public:
    /// The SDK's shared rewarded-video instance.
    static RewardBasedVideoAd& Instance();
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();
    AdEvents events;

private:
    RewardBasedVideoAd() = default;
    bool loaded_ = false;
    bool pending_ = false;
};

enum class ProviderKind { Offline, Demo };

/// Chooses the provider for ads created from now on (the command line's --ads).
void SetProvider(ProviderKind kind);
ProviderKind CurrentProvider();

}  // namespace engine::ads

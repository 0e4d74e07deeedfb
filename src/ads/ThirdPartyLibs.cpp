/*
 * Keeps one long-lived component that requests the three kinds of ad and then answers calls to
 * show or hide them. EnsureThirdPartyLibs adds it to a scene when none lives, Awake publishes it
 * through the static instance, and Start sends the first requests. The interstitial and the
 * rewarded video are shown only once loaded. Apart from the banner's placing, the ad events are
 * just logged, so no reward is granted here.
 */
#include "ads/ThirdPartyLibs.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

using namespace engine;
using namespace engine::ads;

namespace {
constexpr int kTargetFrameRate = 60;
}

void ThirdPartyLibs::Awake() {
    instance = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
}

void ThirdPartyLibs::Start() {
    // The frame rate target is set here along with the ads, so a run without this component does
    // not make this call.
    Application::SetTargetFrameRate(kTargetFrameRate);
    reqestInterstitial();
    RequestBanner();
    RequestRewardBasedVideo();
}

void ThirdPartyLibs::OnDestroy() {
    // Only the current holder clears the pointer, so destroying another copy does not hide the
    // live one.
    if (instance == this) instance = nullptr;
}

void ThirdPartyLibs::reqestInterstitial() {
    // Assigning a new ad destroys the one held before, with its handlers.
    interstitial = std::make_unique<InterstitialAd>(interstitial_Android);
    AdEvents& e = interstitial->events;
    e.onLoaded = [] { Log::Info("HandleInterstitialLoaded event received."); };
    e.onFailedToLoad = [](const std::string& message) {
        Log::Info("Interstitial failed to load: " + message);
    };
    e.onOpening = [] { Log::Info("HandleInterstitialOpened event received"); };
    e.onClosed = [] { Log::Info("HandleInterstitialClosed event received"); };
    e.onLeavingApplication = [] { Log::Info("HandleInterstitialLeftApplication event received"); };
    interstitial->LoadAd(AdRequest{});
}

void ThirdPartyLibs::showInterstitial() {
    // A second offer while the ad is on show (Next leaves through the way home, which offers
    // too) would replace the ad being shown, and its opened and closed events would be lost.
    if (interstitial && interstitial->showing()) return;
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        // Nothing is shown by this call; the new request is for a later one.
        reqestInterstitial();
    }
}

void ThirdPartyLibs::RequestBanner() {
    bannerView = std::make_unique<BannerView>(Banner_Android, AdPosition::Bottom);
    bannerView->LoadAd(AdRequest{});
    // The handler is stored in the banner's own events, so the plain pointer it captures lasts as
    // long as the handler does.
    BannerView* banner = bannerView.get();
    bannerView->events.onLoaded = [banner] {
        banner->SetPosition(AdPosition::Bottom);
        Log::Info("HandleAdLoaded event received.");
    };
    bannerView->events.onFailedToLoad = [](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    };
}

void ThirdPartyLibs::showBanner() {
    if (bannerView) bannerView->Show();
}

void ThirdPartyLibs::hidebanner() {
    if (bannerView) bannerView->Hide();
}

void ThirdPartyLibs::RequestRewardBasedVideo() {
    // The rewarded video is one shared object that this class does not own, hence the plain
    // pointer. A repeated call sets the handlers anew on the same object.
    rewardBasedVideo = &RewardBasedVideoAd::Instance();
    AdEvents& e = rewardBasedVideo->events;
    e.onLoaded = [] { Log::Info("HandleRewardBasedVideoLoaded event received."); };
    e.onFailedToLoad = [](const std::string& message) {
        Log::Info("HandleRewardBasedVideoFailedToLoad: " + message);
    };
    e.onOpening = [] { Log::Info("HandleRewardBasedVideoOpened event received"); };
    e.onStarted = [] { Log::Info("HandleRewardBasedVideoStarted event received"); };
    e.onRewarded = [] { Log::Info("HandleRewardBasedVideoRewarded"); };
    e.onClosed = [] { Log::Info("HandleRewardBasedVideoClosed event received"); };
    e.onLeavingApplication = [] { Log::Info("HandleRewardBasedVideoLeftApplication event received"); };
    rewardBasedVideo->LoadAd(AdRequest{}, Rv_Android);
}

void ThirdPartyLibs::LoadRV() {
    // Loads again on the same object and keeps the handlers already set; before
    // RequestRewardBasedVideo has run it does nothing.
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequest{}, Rv_Android);
}

void ThirdPartyLibs::showRV() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

bool ThirdPartyLibs::isVideoAvailable() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void EnsureThirdPartyLibs(Scene& scene) {
    if (ThirdPartyLibs::instance) return;
    scene.CreateObject("ThirdPartyLibs").AddComponent<ThirdPartyLibs>();
}

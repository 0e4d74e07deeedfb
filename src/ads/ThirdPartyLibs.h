#pragma once
// The one component through which the game uses the advertising SDK: it requests a banner,
// an interstitial and a rewarded video at its start, and the scenes then show and hide them.
#include <memory>
#include <string>

#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

class ThirdPartyLibs : public engine::Component {
public:
    // Ad unit identifiers (scene values).
    std::string interstitial_Android = "bubblegrove-interstitial";
    std::string Banner_Android = "bubblegrove-banner";
    std::string Rv_Android = "bubblegrove-rewarded";

    static inline ThirdPartyLibs* instance = nullptr;

    std::unique_ptr<engine::ads::InterstitialAd> interstitial;
    std::unique_ptr<engine::ads::BannerView> bannerView;
    engine::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void reqestInterstitial();
    void showInterstitial();
    void RequestBanner();
    void showBanner();
    void hidebanner();
    void RequestRewardBasedVideo();
    void LoadRV();
    void showRV();
    bool isVideoAvailable() const;
};

/// Creates the ads controller in this scene unless one already lives (it then stays for the
/// whole run). Every scene builder calls this, so a run may start in any scene.
void EnsureThirdPartyLibs(engine::Scene& scene);

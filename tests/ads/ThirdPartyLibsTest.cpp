// The ads controller: what it asks for at its start, the offers, and the log line of every
// event.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ThirdPartyLibs.h"
#include "platform/ads/Ads.h"
#include "platform/ads/AdsService.h"
#include "platform/core/Log.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using namespace engine::ads;

// Builds one engine and one log capture for each test, with a scene whose only content is the ads
// controller. The first test relies on the offline provider without choosing it, so the provider
// has to be offline whenever a test begins.
class ThirdPartyLibsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine->AddService<AdsService>();
        engine->RegisterScene("Empty", [](Scene& s) { EnsureThirdPartyLibs(s); });
    }
    // The provider is not held by the fixture, so a test that chose Demo has to put Offline back
    // for the tests after it.
    void TearDown() override { SetProvider(ProviderKind::Offline); }

    // Loads the scene and runs one frame before dereferencing the controller's instance. A test
    // that needs another provider sets it before this call, because the controller asks for its
    // ads at the start.
    ThirdPartyLibs& Start() {
        engine->LoadScene("Empty");
        engine.Frames(1);
        return *ThirdPartyLibs::instance;
    }

    testing_support::HeadlessEngine engine;
    LogCapture log;
};

TEST_F(ThirdPartyLibsTest, OfflineEveryLoadFailsAndEveryOfferAsksAgain) {
    engine->SetTargetFrameRate(30);
    ThirdPartyLibs& ads = Start();
    // The 30 set above makes this check tell something: 60 can only come from the start that
    // followed it.
    EXPECT_EQ(engine->config().targetFrameRate, 60);
    engine.Frames(40);
    const std::string offline = kOfflineMessage;
    for (const std::string& line : {"Interstitial failed to load: " + offline,
                                    "HandleFailedToReceiveAd event received with message: " + offline,
                                    "HandleRewardBasedVideoFailedToLoad: " + offline})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The interstitial, the banner and the rewarded video each fail once. A count of exactly three
    // also shows that none of them tried again by itself during these frames.
    EXPECT_EQ(log.Lines().size(), 3u);

    // Kept for comparing addresses only; the offer below may replace the object, so it must not be
    // read through this pointer afterwards.
    const InterstitialAd* first = ads.interstitial.get();
    ads.showInterstitial();
    EXPECT_NE(ads.interstitial.get(), first) << "a new interstitial was asked for";
    EXPECT_FALSE(AdsService::Current()->fullScreenOpen());
    engine.Frames(40);
    // Three lines from the start plus one makes four, so the offer did not ask for the banner or
    // the rewarded video again.
    EXPECT_EQ(log.Lines().size(), 4u) << "only the new interstitial's failure";
}

TEST_F(ThirdPartyLibsTest, AnOfferShowsOnlyAnInterstitialLoadedBefore) {
    SetProvider(ProviderKind::Demo);
    ThirdPartyLibs& ads = Start();
    engine.Frames(2);
    for (const char* line : {"HandleInterstitialLoaded event received.", "HandleAdLoaded event received.",
                             "HandleRewardBasedVideoLoaded event received."})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The offers below take different paths for a loaded and an unloaded interstitial, so the test
    // stops here if the load did not finish.
    ASSERT_TRUE(ads.interstitial->IsLoaded());

    ads.showInterstitial();
    EXPECT_TRUE(AdsService::Current()->fullScreenOpen());
    // A second offer while it shows leaves it alone.
    const InterstitialAd* shown = ads.interstitial.get();
    ads.showInterstitial();
    EXPECT_EQ(ads.interstitial.get(), shown);
    EXPECT_TRUE(AdsService::Current()->fullScreenOpen());
    // The opened and closed lines are looked for only after two more frames, which gives the
    // events time to arrive.
    AdsService::Current()->CloseFullScreen();
    engine.Frames(2);
    EXPECT_TRUE(log.Contains("HandleInterstitialOpened event received"));
    EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
    EXPECT_FALSE(ads.interstitial->IsLoaded()) << "closing does not reload";

    // Spent: this offer asks for a new one and shows nothing; the next offer shows it.
    ads.showInterstitial();
    EXPECT_FALSE(AdsService::Current()->fullScreenOpen());
    engine.Frames(2);
    ads.showInterstitial();
    EXPECT_TRUE(AdsService::Current()->fullScreenOpen());
}

// Calls the handlers directly instead of driving a provider, so events that are hard to provoke,
// such as leaving the application, are covered too.
TEST_F(ThirdPartyLibsTest, EveryEventWritesItsLine) {
    ThirdPartyLibs& ads = Start();
    log.Clear();
    using Fire = std::function<void()>;
    struct Case {
        Fire fire;
        const char* line;
    };
    // The lambdas below capture these references, so the three ad objects must stay in place until
    // the loop ends; no frame or offer comes in between that could replace them.
    AdEvents& i = ads.interstitial->events;
    AdEvents& b = ads.bannerView->events;
    AdEvents& v = ads.rewardBasedVideo->events;
    const Case cases[] = {
        {[&] { i.onLoaded(); }, "HandleInterstitialLoaded event received."},
        {[&] { i.onFailedToLoad("E1"); }, "Interstitial failed to load: E1"},
        {[&] { i.onOpening(); }, "HandleInterstitialOpened event received"},
        {[&] { i.onClosed(); }, "HandleInterstitialClosed event received"},
        {[&] { i.onLeavingApplication(); }, "HandleInterstitialLeftApplication event received"},
        {[&] { b.onLoaded(); }, "HandleAdLoaded event received."},
        {[&] { b.onFailedToLoad("E2"); }, "HandleFailedToReceiveAd event received with message: E2"},
        {[&] { v.onLoaded(); }, "HandleRewardBasedVideoLoaded event received."},
        {[&] { v.onFailedToLoad("E3"); }, "HandleRewardBasedVideoFailedToLoad: E3"},
        {[&] { v.onOpening(); }, "HandleRewardBasedVideoOpened event received"},
        {[&] { v.onStarted(); }, "HandleRewardBasedVideoStarted event received"},
        {[&] { v.onRewarded(); }, "HandleRewardBasedVideoRewarded"},
        {[&] { v.onClosed(); }, "HandleRewardBasedVideoClosed event received"},
        {[&] { v.onLeavingApplication(); }, "HandleRewardBasedVideoLeftApplication event received"},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.fire();
        // Clearing before each event makes the count exact: a handler that logs twice fails as
        // well as a silent one. The assertion also guards the index on the next line.
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0], c.line);
    }
}

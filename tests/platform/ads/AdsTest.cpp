/*
 * Runs the ad classes on a headless engine at 60 frames a second, first with the offline provider
 * and then with the demo one. Each test loads or shows an ad, steps frames, and compares the log
 * its event handlers filled, the items last drawn, and the input that an ordinary component under
 * the ad received. The result of a load comes with a later frame and not inside the call, so a
 * step has to stand between a load and its check. The chosen provider outlives the fixture, so it
 * goes back to offline after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/Ads.h"
#include "platform/ads/AdsService.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using namespace engine::ads;

namespace {

/// A game component under the ads: counts the presses and keys it gets.
struct InputProbe : Component {
    int presses = 0, touches = 0, escapes = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) ++presses;
        // Only a finger that went down this frame counts, so one that is held is counted once.
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Began) ++touches;
        if (Input::GetKeyDown(Key::Escape)) ++escapes;
    }
};

class AdsTest : public ::testing::Test {
protected:
    static constexpr Vec2 kScreen{480, 800};  // the headless backend's window

    void SetUp() override {
        engine->AddService<AdsService>();
        engine->RegisterScene("Empty", [](Scene&) {});
        engine->LoadScene("Empty");
        // The scene's object owns the probe; the fixture only looks through this pointer.
        probe = &engine->ActiveScene().CreateObject("game").AddComponent<InputProbe>();
    }
    void TearDown() override { SetProvider(ProviderKind::Offline); }

    /// Handlers that write what happens to `log`, prefixed with the ad's name.
    AdEvents Recording(const std::string& ad) {
        // Each handler holds its own copy of the name, since it runs long after this call has
        // returned.
        AdEvents e;
        e.onLoaded = [this, ad] { log.push_back(ad + " loaded"); };
        e.onFailedToLoad = [this, ad](const std::string& m) { log.push_back(ad + " failed: " + m); };
        e.onOpening = [this, ad] { log.push_back(ad + " opening"); };
        e.onStarted = [this, ad] { log.push_back(ad + " started"); };
        e.onRewarded = [this, ad] { log.push_back(ad + " rewarded"); };
        e.onClosed = [this, ad] { log.push_back(ad + " closed"); };
        return e;
    }
    bool Drawn(const std::string& asset, Rect at) {
        // Asks the backend for the same asset at the same whole-pixel size so that the texture ids
        // can be compared. The item must also have exactly this rectangle, so the same picture
        // drawn elsewhere does not count.
        TextureId texture =
            engine.backend().graphics().Svg(asset, static_cast<int>(at.w), static_cast<int>(at.h));
        const auto& items = engine->lastDisplayList().items;
        return std::any_of(items.begin(), items.end(),
                           [&](const DrawItem& i) { return i.texture == texture && i.destination == at; });
    }
    void Press(Vec2 at, long long frameFromNow = 1) {
        // The button goes down on a coming frame and up on the one after: at frame 10 with the
        // default, down at 11 and up at 12. Nothing happens until the caller steps that far.
        long long frame = engine->time().frameCount + frameFromNow;
        engine.backend().Script({{.frame = frame, .kind = ScriptedEvent::Kind::MouseDown, .position = at},
                                 {.frame = frame + 1, .kind = ScriptedEvent::Kind::MouseUp, .position = at}});
    }

    testing_support::HeadlessEngine engine;
    InputProbe* probe = nullptr;
    std::vector<std::string> log;
};

TEST_F(AdsTest, OfflineEveryLoadFailsHalfASecondLaterAndNothingShows) {
    InterstitialAd interstitial("interstitial-unit");
    BannerView banner("banner-unit", AdPosition::Bottom);
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    interstitial.events = Recording("interstitial");
    banner.events = Recording("banner");
    video.events = Recording("video");
    interstitial.LoadAd({});
    banner.LoadAd({});
    video.LoadAd({}, "video-unit");
    engine.Frames(29);  // 0.48 s
    EXPECT_TRUE(log.empty());
    // 29 and 2 frames make 31, about 0.52 s, just past the half second.
    engine.Frames(2);
    std::string failure = std::string(" failed: ") + kOfflineMessage;
    EXPECT_EQ(log,
              (std::vector<std::string>{"interstitial" + failure, "banner" + failure, "video" + failure}));
    EXPECT_FALSE(interstitial.IsLoaded() || banner.IsLoaded() || video.IsLoaded());

    log.clear();
    interstitial.Show();
    banner.Show();
    video.Show();
    // 1.5 s is longer than the demo video's one second, which leaves time for a stray event to
    // arrive.
    engine.Frames(90);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(interstitial.showing());
    EXPECT_TRUE(engine->lastDisplayList().items.empty());
}

TEST_F(AdsTest, DemoLoadsTheNextFrameAndTheBannerDrawsAtTheBottomWhileVisible) {
    SetProvider(ProviderKind::Demo);
    BannerView banner("banner-unit", AdPosition::Bottom);
    banner.events = Recording("banner");
    banner.LoadAd({});
    EXPECT_FALSE(banner.IsLoaded()) << "events never arrive inside the call";
    EXPECT_TRUE(log.empty());
    engine.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"banner loaded"});
    EXPECT_TRUE(banner.IsLoaded());
    // The banner is 320 by 50 and centred: (480 - 320) / 2 = 80 across and 800 - 50 = 750 down.
    EXPECT_TRUE(Drawn("art/ad_banner.svg", {80, 750, 320, 50})) << "a loaded banner shows until hidden";

    banner.Hide();
    engine.Frames(1);
    EXPECT_TRUE(engine->lastDisplayList().items.empty());
    banner.SetPosition(AdPosition::Top);
    banner.Show();
    engine.Frames(1);
    EXPECT_TRUE(Drawn("art/ad_banner.svg", {80, 0, 320, 50}));
}

TEST_F(AdsTest, DemoInterstitialOpensTakesEveryPressAndClosesByItsButtonOrEscape) {
    SetProvider(ProviderKind::Demo);
    InterstitialAd interstitial("interstitial-unit");
    interstitial.events = Recording("interstitial");
    // This early show must leave no trace: the log checked after the ad has closed starts with the
    // load.
    interstitial.Show();
    engine.Frames(1);
    EXPECT_FALSE(interstitial.showing()) << "not loaded yet: nothing to show";
    interstitial.LoadAd({});
    engine.Frames(1);
    ASSERT_TRUE(interstitial.IsLoaded());

    interstitial.Show();
    EXPECT_TRUE(interstitial.showing());
    EXPECT_FALSE(interstitial.IsLoaded()) << "one show per load";
    engine.Frames(1);
    EXPECT_TRUE(Drawn("art/ad_interstitial.svg", {0, 0, 480, 800}));
    Rect close = AdsService::CloseButtonRect(kScreen);
    EXPECT_TRUE(Drawn("art/button_round.svg", close));
    EXPECT_GT(close.x, kScreen.x / 2);
    EXPECT_LT(close.y, kScreen.y / 8) << "top-right corner";

    Press({240, 400});  // on the ad, not on its close button
    // Both events share the frame of the mouse press. The finger is in the left half, away from
    // the close button; the key only checks that the ad stays open, as the probe does not count
    // Space.
    engine.backend().Script(
        {{.frame = engine->time().frameCount + 1, .kind = ScriptedEvent::Kind::KeyDown, .key = Key::Space},
         {.frame = engine->time().frameCount + 1,
          .kind = ScriptedEvent::Kind::FingerDown,
          .position = {100, 100},
          .finger = 1}});
    // The press goes down and up in the first two frames, and the third is spare.
    engine.Frames(3);
    EXPECT_TRUE(interstitial.showing());
    EXPECT_EQ(probe->presses + probe->touches, 0) << "the game under the ad gets no input";

    Press({close.x + close.w / 2, close.y + close.h / 2});
    engine.Frames(3);
    EXPECT_FALSE(interstitial.showing());
    EXPECT_EQ(probe->presses, 0) << "the closing press is the ad's too";
    EXPECT_FALSE(Drawn("art/ad_interstitial.svg", {0, 0, 480, 800}));
    EXPECT_EQ(log, (std::vector<std::string>{"interstitial loaded", "interstitial opening",
                                             "interstitial closed"}));

    // The same spot as the press that the ad swallowed. A count of exactly 1 also shows that none
    // of the earlier presses arrives late.
    Press({240, 400});
    engine.Frames(2);
    EXPECT_EQ(probe->presses, 1) << "input reaches the game again";

    // Escape (the back button) closes it too, and the game does not see that key.
    log.clear();
    // The first show used up its load, so the second needs a new one.
    interstitial.LoadAd({});
    engine.Frames(1);
    interstitial.Show();
    engine.Frames(1);
    engine.backend().Script(
        {{.frame = engine->time().frameCount + 1, .kind = ScriptedEvent::Kind::KeyDown, .key = Key::Escape}});
    engine.Frames(2);
    EXPECT_FALSE(interstitial.showing());
    EXPECT_EQ(probe->escapes, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"interstitial loaded", "interstitial opening",
                                             "interstitial closed"}));
}

TEST_F(AdsTest, DemoRewardedVideoOpensStartsAndRewardsASecondLater) {
    SetProvider(ProviderKind::Demo);
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    video.events = Recording("video");
    video.LoadAd({}, "video-unit");
    engine.Frames(1);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    EXPECT_FALSE(video.IsLoaded());
    engine.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"video loaded", "video opening", "video started"}));
    Press({240, 400});
    // With the frame before, these make 59 since the show, one short of a second; the next 2 pass
    // it, at 61.
    engine.Frames(58);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(probe->presses, 0) << "the video takes the presses while it plays";
    engine.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"video loaded", "video opening", "video started",
                                             "video rewarded", "video closed"}));
    EXPECT_TRUE(engine->lastDisplayList().items.empty());
}

}  // namespace

#include "platform/ads/Ads.h"

#include "platform/ads/AdsService.h"

namespace engine::ads {

namespace {

// The command line's choice, read when an ad is created; it outlives engines.
ProviderKind g_provider = ProviderKind::Offline;

/// Runs one handler of an ad's events, if the ad still exists and has that handler. The
/// handler is copied first: it may destroy the ad it belongs to.
template <class Handler, class... Args>
void Fire(const AdEvents* events, Handler AdEvents::*member, Args&&... args) {
    if (!events) return;
    Handler handler = events->*member;
    if (handler) handler(std::forward<Args>(args)...);
}

/// Posts a load's outcome: success the next frame (demo), failure 0.5 s later (offline).
/// `loaded` records it in the ad and gives its events, or nullptr when the ad is gone.
void PostLoadResult(ProviderKind provider, const std::function<const AdEvents*(bool loaded)>& record) {
    AdsService* service = AdsService::Current();
    if (!service) return;
    if (provider == ProviderKind::Demo) {
        service->Post(0, [record] { Fire(record(true), &AdEvents::onLoaded); });
    } else {
        service->Post(AdsService::kOfflineFailureDelay, [record] {
            Fire(record(false), &AdEvents::onFailedToLoad, std::string(kOfflineMessage));
        });
    }
}

/// Posts the load of a banner or an interstitial; the outcome is recorded only if the ad still
/// exists then.
template <class Impl>
void PostLoad(const std::shared_ptr<Impl>& ad) {
    std::weak_ptr<Impl> weak = ad;
    PostLoadResult(ad->provider, [weak](bool loaded) -> const AdEvents* {
        auto impl = weak.lock();
        if (!impl) return nullptr;
        impl->loaded = loaded;
        impl->Refresh();
        return impl->events;
    });
}

}  // namespace

void SetProvider(ProviderKind kind) {
    g_provider = kind;
}

// --- BannerView -----------------------------------------------------------------------

struct BannerView::Impl {
    AdEvents* events;  ///< the owner's; cleared when it goes
    ProviderKind provider;
    bool loaded = false;
    bool visible = true;
    BannerSlot slot;
    void Refresh() { slot.shown = provider == ProviderKind::Demo && loaded && visible; }
};

BannerView::BannerView(std::string, AdPosition position)
    : impl_(std::make_shared<Impl>(Impl{&events, g_provider})) {
    impl_->slot.position = position;
    if (AdsService* service = AdsService::Current())
        service->AddBanner(std::shared_ptr<const BannerSlot>(impl_, &impl_->slot));
}

BannerView::~BannerView() {
    impl_->events = nullptr;
}

void BannerView::LoadAd(const AdRequest&) {
    PostLoad(impl_);
}

void BannerView::Show() {
    impl_->visible = true;
    impl_->Refresh();
}

void BannerView::Hide() {
    impl_->visible = false;
    impl_->Refresh();
}

void BannerView::SetPosition(AdPosition position) {
    impl_->slot.position = position;
}
bool BannerView::IsLoaded() const {
    return impl_->loaded;
}
bool BannerView::visible() const {
    return impl_->visible;
}

// --- InterstitialAd -------------------------------------------------------------------

struct InterstitialAd::Impl {
    AdEvents* events;
    ProviderKind provider;
    bool loaded = false;
    bool showing = false;
    void Refresh() {}  // nothing draws before Show
};

InterstitialAd::InterstitialAd(std::string) : impl_(std::make_shared<Impl>(Impl{&events, g_provider})) {}

InterstitialAd::~InterstitialAd() {
    impl_->events = nullptr;
}

void InterstitialAd::LoadAd(const AdRequest&) {
    PostLoad(impl_);
}

bool InterstitialAd::IsLoaded() const {
    return impl_->loaded;
}
bool InterstitialAd::showing() const {
    return impl_->showing;
}

void InterstitialAd::Show() {
    AdsService* service = AdsService::Current();
    if (!service || !impl_->loaded || impl_->showing) return;
    impl_->loaded = false;  // an interstitial shows once per load
    impl_->showing = true;
    std::weak_ptr<Impl> weak = impl_;
    service->OpenFullScreen(true, [weak] {
        auto impl = weak.lock();
        if (!impl) return;
        impl->showing = false;
        if (AdsService* s = AdsService::Current())
            s->Post(0, [weak] {
                if (auto closed = weak.lock()) Fire(closed->events, &AdEvents::onClosed);
            });
    });
    service->Post(0, [weak] {
        if (auto impl = weak.lock()) Fire(impl->events, &AdEvents::onOpening);
    });
}

// --- RewardBasedVideoAd ---------------------------------------------------------------

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::Reset() {
    events = {};
    loaded_ = false;
    playing_ = false;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string&) {
    PostLoadResult(g_provider, [this](bool loaded) -> const AdEvents* {
        loaded_ = loaded;
        return &events;
    });
}

bool RewardBasedVideoAd::IsLoaded() const {
    return loaded_;
}

void RewardBasedVideoAd::Show() {
    AdsService* service = AdsService::Current();
    if (!service || !loaded_ || playing_) return;
    loaded_ = false;
    playing_ = true;
    service->OpenFullScreen(false, {});
    service->Post(0, [this] {
        Fire(&events, &AdEvents::onOpening);
        Fire(&events, &AdEvents::onStarted);
    });
    service->Post(AdsService::kVideoSeconds, [this] {
        playing_ = false;
        if (AdsService* s = AdsService::Current()) s->CloseFullScreen();
        Fire(&events, &AdEvents::onRewarded);
        Fire(&events, &AdEvents::onClosed);
    });
}

}  // namespace engine::ads

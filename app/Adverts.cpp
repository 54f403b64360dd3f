// Adverts: the banner with its daily limit of openings, one interstitial after each picture
// export, and the rewarded video of the main menu with its daily limit and its pay.
// A failed load only ends that kind of advert for the run; nothing here holds the app up.

#include "app/AppRoot.hpp"
#include "platform/ads/Ads.hpp"

namespace framelo {

namespace {

// A callback into the root that does nothing once the root is gone: an advert on screen can
// outlive it.
template <class F>
auto guarded(AppRoot& root, F f) {
    return [self = root.weak_from_this(), f](auto&&... args) {
        if (self.lock()) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

void AppRoot::adverInitSet() {
    fl::ads::AdNetwork& network = services_.ads;
    const fl::Settings& s = services_.settings;
    network.initialise(s.adAppId);
    network.attachTo(services_.stage);

    adView = network.createBanner(s.adBannerId, fl::ads::BannerSize::Smart, fl::ads::BannerPlacement::TopCenter);
    adView->setListener({
        .loaded = guarded(*this, [this] { loadedHandler2(); }),
        .error = guarded(*this, [this](int code) { errorHandler2(code); }),
        .opened = guarded(*this, [this] { openedHandler(); }),
        .closed = guarded(*this, [this] { closedHandler(); }),
    });
    adView->load();

    rewardedVideo_load();
}

// ---------------------------------------------------------------- banner

// Refused from the day's 25th opening on and during tutorials; a banner already up stays.
void AppRoot::bannerShow() {
    if (!adView || bannerClickCountNum >= bannerClickCountMaxNum || isTutorialModeNum != 0) return;
    isBannerViewNum = 1;
    adView->show();
}

void AppRoot::bannerHide() {
    if (isBannerViewNum != 1) return;
    isBannerViewNum = 0;
    if (adView) adView->hide();
}

void AppRoot::loadedHandler2() {
    if (isTutorialModeNum == 0) bannerShow();
}

void AppRoot::errorHandler2(int) {}

// Openings up to the 26th are counted; the next one takes the banner down uncounted.
void AppRoot::openedHandler() {
    if (bannerClickCountNum <= bannerClickCountMaxNum)
        saveIsBannerClickCountNum(bannerClickCountNum + 1);
    else
        bannerHide();
    focus0();
}

void AppRoot::closedHandler() { bannerShow(); }

// ---------------------------------------------------------------- interstitial

// While one exists (loading, shown, or failed) no other is made.
void AppRoot::loadInterstitial() {
    fl::ads::AdNetwork& network = services_.ads;
    if (!network.isSupported() || !network.interstitialSupported() || _interstitial) return;
    _interstitial = network.createInterstitial(services_.settings.adInterstitialId);
    if (!_interstitial) return;
    _interstitial->setListener({
        .loaded = guarded(*this, [this] { interstitial_loadedHandler(); }),
        .error = guarded(*this, [this](int code) { interstitial_errorHandler(code); }),
        .opened = guarded(*this, [this] { interstitial_openedHandler(); }),
        .closed = guarded(*this, [this] { interstitial_closedHandler(); }),
        .leftApplication = guarded(*this, [this] { interstitial_leftApplicationHandler(); }),
    });
    _interstitial->load();
}

void AppRoot::showInterstitial() {
    if (_interstitial && _interstitial->isLoaded()) _interstitial->show();
}

void AppRoot::disposeInterstitial() {
    if (!_interstitial) return;
    _interstitial->setListener({});
    _interstitial.reset();
}

void AppRoot::interstitial_loadedHandler() { showInterstitial(); }
void AppRoot::interstitial_errorHandler(int) {}
void AppRoot::interstitial_closedHandler() { disposeInterstitial(); }
void AppRoot::interstitial_openedHandler() {}
void AppRoot::interstitial_leftApplicationHandler() {}

// ---------------------------------------------------------------- rewarded video

// Earlier objects are kept with their callbacks, so a video on screen still reports its
// reward and its closing after a newer one has become the current one.
void AppRoot::rewardedVideo_load() {
    fl::ads::AdNetwork& network = services_.ads;
    if (!network.rewardedSupported()) return;
    if (_rewardedVideoAd) earlierRewardedVideoAds.push_back(std::move(_rewardedVideoAd));
    _rewardedVideoAd = network.createRewardedVideo();
    if (!_rewardedVideoAd) return;
    const auto event = [this](RewardedEvent e) { return guarded(*this, [this, e] { rewarded_eventHandler(e); }); };
    _rewardedVideoAd->setListener({
        .loaded = event(RewardedEvent::Loaded),
        .opened = event(RewardedEvent::Opened),
        .started = event(RewardedEvent::Started),
        .closed = event(RewardedEvent::Closed),
        .leftApplication = event(RewardedEvent::LeftApplication),
        .error = guarded(*this, [this](int code) { rewarded_errorHandler(code); }),
        .reward = guarded(*this, [this](int amount, const std::string& type) { rewarded_rewardHandler(amount, type); }),
    });
    _rewardedVideoAd->load(services_.settings.adRewardedId);
}

void AppRoot::rewardedVideo_show() {
    if (_rewardedVideoAd && _rewardedVideoAd->isLoaded()) _rewardedVideoAd->show();
}

void AppRoot::rewarded_eventHandler(RewardedEvent event) {
    switch (event) {
    case RewardedEvent::Loaded:
        isAdverPossibleNum = 2;
        adVerCheck();
        break;
    case RewardedEvent::Closed:
        if (adverCountNum < adverMaxCountNum) adVerCheck();
        break;
    case RewardedEvent::Opened:
    case RewardedEvent::LeftApplication:
    case RewardedEvent::Started: break;
    }
}

// For the rest of the run no video is loaded and the button stays hidden.
void AppRoot::rewarded_errorHandler(int) {
    isAdverPossibleNum = 1;
    adVerCheck();
}

// A video watched to its reward counts against the day and earns 1 pay.
void AppRoot::rewarded_rewardHandler(int, const std::string&) {
    saveIsAdverCountNum(adverCountNum + 1);
    payPlusProc(1);
    if (adverCountNum < adverMaxCountNum) adVerCheck();
}

}  // namespace framelo

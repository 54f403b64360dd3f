/*
 * Runs placeholder adverts around one shared Core, which holds the queue of pending callbacks, the
 * single full-screen slot and the banner being shown. Loading, opening and closing an advert put
 * entries in the queue, and AdNetwork::poll() counts them down and fires those that are due, so
 * listeners run from there. takeScreen claims the slot and stores what closing the advert will
 * report; endFull frees the slot and then runs that stored report. Without regular polls no load
 * finishes, no video advances and no closed callback arrives.
 */
#include "platform/ads/Ads.hpp"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/display/Stage.hpp"

namespace fl::ads {

using overlay::Area;
using overlay::Panel;
using art::Color;

// AdNetwork owns the Core; adverts, button actions and the key handler hold it weakly. The
// functions stored in it may therefore hold adverts strongly without forming a cycle, and may use
// a plain Core pointer, since they are kept inside the Core itself.
struct Core : std::enable_shared_from_this<Core> {
    overlay::OverlayHost* host = nullptr;
    overlay::OverlayHost* bannerHost = nullptr;
    overlay::OverlayHost* bannerOn() const { return bannerHost ? bannerHost : host; }
    bool supported = true;
    bool loadsFail = false;
    int loadTurns = 1;
    // Length of a rewarded video: 150 frames at 30 a second is 5 seconds.
    int rewardFrames = 150;
    bool initialised = false;

    // One queued callback. Each poll takes 1 from turns, and the entry fires when that reaches 0.
    struct Pending {
        int turns;
        std::function<void()> fire;
    };
    std::vector<Pending> pending;

    std::weak_ptr<Banner> banner;  // the banner on screen, if any

    AdNetwork::FullScreen kind = AdNetwork::FullScreen::None;
    // Tells which advert holds the screen. It is compared, never dereferenced; closeScreen keeps
    // the advert alive, so the address cannot pass to another one meanwhile.
    const void* onScreen = nullptr;
    // What closing the advert on screen, and following its link, report; both hold the advert,
    // so it lives until it is closed even if the app has let it go.
    std::function<void()> closeScreen;
    std::function<void()> visitScreen;
    std::function<void()> rewardScreen;  // a video on screen that has reached its reward
    int framesLeft = 0;
    std::function<std::uint64_t()> frameClock;
    std::uint64_t lastFrame = 0;
    // The countdown figure last drawn, so that poll() redraws the video's panel when the figure
    // changes and not at every frame.
    int secondsShown = -1;
    // A copy of the full-screen panel last shown, kept so that drawBanner can put it back over a
    // banner drawn later.
    Panel fullPanel;

    // Runs f(ad) at the poll `turns` turns from now, if the advert still exists then.
    template <class Ad, class F>
    void later(const std::shared_ptr<Ad>& ad, int turns, F f) {
        pending.push_back(Pending{std::max(1, turns), [w = std::weak_ptr<Ad>(ad), f] {
                                      if (auto a = w.lock()) f(*a);
                                  }});
    }

    // Why a load would fail now, or -1.
    int loadError(const std::string& unit) const {
        // The order decides which error is reported: a network not initialised comes before an
        // empty unit, and that before the setting that makes loads fail.
        if (!initialised) return kInternalError;
        if (unit.empty()) return kInvalidRequest;
        if (loadsFail) return kNoFill;
        return -1;
    }

    // Starts a load of the advert's unit; it ends `loadTurns` polls later.
    template <class Ad>
    void load(const std::shared_ptr<Ad>& ad);
    // Puts an advert on screen; false when the screen is taken.
    template <class Ad>
    bool takeScreen(const std::shared_ptr<Ad>& ad, AdNetwork::FullScreen what);

    void drawBanner();
    void showFull(Panel panel);
    bool openBannerPage();
    bool visit();
    bool endFull();
    // A button action that does nothing once the network is gone.
    std::function<void()> action(bool (Core::*what)()) {
        // A host may still hold a panel, with its buttons, after the network is destroyed, hence
        // the weak pointer.
        return [w = weak_from_this(), what] {
            if (auto c = w.lock()) ((*c).*what)();
        };
    }
    Panel fullScreenPanel(Color ground) const;
    Panel rewardedPanel();
};

namespace {

const Color kInk = Color::rgb(0x2E2A35);
const Color kWhite = Color::rgb(0xFFFFFF);
const Color kDark = Color::rgb(0x1E1E28);
const Color kAccent = Color::rgb(0x3D7BF7);
const Area kCloseButton{392, 18, 72, 44};
const Area kVisitButton{140, 600, 200, 56};
constexpr int kFramesPerSecond = 30;

// Calls a listener's handler if one is set, so an app may leave out those it does not need.
template <class L, class... A>
void call(const L& fn, A&&... args) {
    auto copy = fn;  // the handler may replace the listener it came from
    if (copy) copy(std::forward<A>(args)...);
}

}  // namespace

// Brings the banner panel in line with the current state, so it can be called after any change: it
// hides the panel unless the tracked banner still exists, is shown and is loaded.
void Core::drawBanner() {
    overlay::OverlayHost* on = bannerOn();
    if (!on) return;
    auto b = banner.lock();
    if (!b || !b->isVisible()) {
        on->hide(AdNetwork::kBannerPanel);
        return;
    }
    Panel p;
    p.id = AdNetwork::kBannerPanel;
    p.area = {0, 0, overlay::kScreenWidth, kBannerHeight};
    p.box(p.area, Color::rgb(0xF1F1F4));
    p.box({0, kBannerHeight - 2, overlay::kScreenWidth, 2}, Color::rgb(0xC9C9D2));
    p.box({12, 24, 34, 26}, Color::rgb(0xF2B233), 4);
    p.text("AD", {12, 24, 34, 26}, 14, kWhite, art::Align::Center, true);
    p.text("테스트 광고", {56, 14, 360, 48}, 22, kInk, art::Align::Left, true);
    p.onTap = action(&Core::openBannerPage);
    on->show(std::move(p));
    // A full-screen advert stays above the banner.
    if (kind != AdNetwork::FullScreen::None && on == host) host->show(fullPanel);
}

void Core::showFull(Panel panel) {
    fullPanel = std::move(panel);
    if (host) host->show(fullPanel);
}

Panel Core::fullScreenPanel(Color ground) const {
    Panel p;
    p.id = AdNetwork::kFullScreenPanel;
    p.area = {0, 0, overlay::kScreenWidth, overlay::kScreenHeight};
    p.box(p.area, ground);
    return p;
}

bool Core::openBannerPage() {
    auto b = banner.lock();
    // takeScreen comes last because it claims the slot as it answers; asked earlier, it would
    // leave the screen taken for a banner that is not visible.
    if (!b || !b->isVisible() || !takeScreen(b, AdNetwork::FullScreen::BannerPage)) return false;
    Panel page = fullScreenPanel(kWhite);
    page.text("광고주 페이지", {40, 340, 400, 60}, 30, kInk, art::Align::Center, true);
    page.button("닫기", kCloseButton, kInk, kWhite, action(&Core::endFull));
    showFull(std::move(page));
    return true;
}

bool Core::visit() {
    if (!visitScreen) return false;
    visitScreen();
    return true;
}

// Closes whatever is on screen, whether by button, back key or call. The slot is freed before
// close() runs, and close() merely queues the closed callback, so a handler can show another
// advert at once. Clearing rewardScreen is what denies the reward to a video closed early.
bool Core::endFull() {
    if (kind == AdNetwork::FullScreen::None) return false;
    if (host) host->hide(AdNetwork::kFullScreenPanel);
    auto close = std::move(closeScreen);
    closeScreen = nullptr;
    visitScreen = nullptr;
    rewardScreen = nullptr;
    kind = AdNetwork::FullScreen::None;
    onScreen = nullptr;
    close();
    return true;
}

Panel Core::rewardedPanel() {
    Panel p = fullScreenPanel(kDark);
    p.text("테스트 보상형 동영상", {40, 250, 400, 50}, 28, kWhite, art::Align::Center, true);
    // The share of the video already played: with 75 of 150 frames left it is 0.5, and the bar is
    // 180 of 360 wide. A length of 0 counts as done, which avoids dividing by zero.
    const double done = rewardFrames > 0 ? 1.0 - double(framesLeft) / rewardFrames : 1.0;
    p.box({60, 400, 360, 14}, Color::rgb(0x4A4A5A), 7);
    // At least 14 wide, the bar's own height, so that its corners of radius 7 stay round at the
    // start.
    p.box({60, 400, std::max(14.0, 360 * done), 14}, kAccent, 7);
    // Rounds up, so the countdown does not read 0 while frames remain: 150 and 121 frames both
    // give 5, 120 gives 4 and 1 gives 1.
    int seconds = (framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
    p.text(framesLeft > 0 ? "보상까지 " + std::to_string(seconds) + "초" : "보상을 받았습니다", {40, 440, 400, 40}, 22,
           kWhite);
    p.button("자세히 보기", kVisitButton, kAccent, kWhite, action(&Core::visit));
    p.button("닫기", kCloseButton, Color::rgb(0x4A4A5A), kWhite, action(&Core::endFull));
    return p;
}

template <class Ad>
void Core::load(const std::shared_ptr<Ad>& ad) {
    if (ad->loading_) return;
    ad->loading_ = true;
    // Decided when the load starts: a setLoadsFail call made while it is pending affects later
    // loads, not this one.
    int error = loadError(ad->unit_);
    later(ad, loadTurns, [error](Ad& a) {
        a.loading_ = false;
        // A failed load leaves loaded_ as it was, so an advert from an earlier load can still be
        // shown.
        if (error >= 0) {
            call(a.listener_.error, error);
            return;
        }
        a.loaded_ = true;
        if constexpr (std::is_same_v<Ad, Banner>) {
            // A banner may be shown before its load ends; this is where it then appears.
            if (auto c = a.core_.lock(); c && a.shown_) c->drawBanner();
        }
        call(a.listener_.loaded);
    });
}

// Claims the full-screen slot for one advert and queues its opened callback for the next poll.
// Entries due together fire in the order queued, so an advert closed before that poll still
// reports opened and then closed.
template <class Ad>
bool Core::takeScreen(const std::shared_ptr<Ad>& ad, AdNetwork::FullScreen what) {
    if (kind != AdNetwork::FullScreen::None) return false;
    kind = what;
    onScreen = ad.get();
    later(ad, 1, [](Ad& a) { call(a.listener_.opened); });
    closeScreen = [this, ad] {
        pending.push_back(Pending{1, [ad] { call(ad->listener_.closed); }});
    };
    // BannerListener has no leftApplication, so for a banner's page this is compiled out,
    // visitScreen stays empty and visit() returns false.
    if constexpr (requires { ad->listener_.leftApplication; }) {
        visitScreen = [this, ad] { pending.push_back(Pending{1, [ad] { call(ad->listener_.leftApplication); }}); };
    }
    return true;
}

// ---- Banner ----

void Banner::load() {
    if (auto core = core_.lock()) core->load(shared_from_this());
}

void Banner::show() {
    auto core = core_.lock();
    if (!core) return;
    shown_ = true;
    // The Core tracks one banner, so the latest one shown replaces any other on screen.
    core->banner = weak_from_this();
    core->drawBanner();
}

void Banner::hide() {
    auto core = core_.lock();
    shown_ = false;
    // Redraws only if this is the tracked banner; hiding one that was replaced leaves its
    // successor alone.
    if (core && core->banner.lock().get() == this) core->drawBanner();
}

// ---- Interstitial ----

void Interstitial::load() {
    if (auto core = core_.lock()) core->load(shared_from_this());
}

void Interstitial::show() {
    auto core = core_.lock();
    // loaded_ is cleared only after the screen has been won, so a show refused because another
    // advert is up does not use this one up.
    if (!core || !loaded_ || !core->takeScreen(shared_from_this(), AdNetwork::FullScreen::Interstitial)) return;
    loaded_ = false;
    Panel p = core->fullScreenPanel(kDark);
    p.text("테스트 전면 광고", {40, 320, 400, 60}, 30, kWhite, art::Align::Center, true);
    p.text("광고가 끝나면 닫기를 누르세요", {40, 390, 400, 40}, 18, Color::rgb(0xB8B8C8));
    p.button("자세히 보기", kVisitButton, kAccent, kWhite, core->action(&Core::visit));
    p.button("닫기", kCloseButton, Color::rgb(0x4A4A5A), kWhite, core->action(&Core::endFull));
    core->showFull(std::move(p));
}

// ---- Rewarded video ----

void RewardedVideo::load(const std::string& unitId) {
    auto core = core_.lock();
    // Core::load makes the same check, but it is needed here before unit_ changes, or a call
    // during a load would rename the unit being loaded.
    if (!core || loading_) return;
    unit_ = unitId;
    core->load(shared_from_this());
}

void RewardedVideo::show() {
    auto core = core_.lock();
    if (!core || !loaded_ || !core->takeScreen(shared_from_this(), AdNetwork::FullScreen::Rewarded)) return;
    loaded_ = false;
    core->framesLeft = core->rewardFrames;
    core->rewardScreen = [c = core.get(), self = shared_from_this()] {
        c->pending.push_back(Core::Pending{1, [self] { call(self->listener_.reward, 1, std::string("reward")); }});
    };
    // Two turns put started one poll after opened, which takes one.
    core->later(shared_from_this(), 2, [](RewardedVideo& v) {
        // Not for a video closed before it started.
        if (auto c = v.core_.lock(); c && c->onScreen == &v) call(v.listener_.started);
    });
    core->secondsShown = (core->framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
    core->showFull(core->rewardedPanel());
}

// ---- AdNetwork ----

AdNetwork::AdNetwork(const Settings& settings, overlay::OverlayHost* host) : core_(std::make_shared<Core>()) {
    core_->host = host;
    core_->supported = settings.adsSupported;
    core_->loadsFail = settings.adLoadsFail;
    core_->loadTurns = std::max(1, settings.adLoadTurns);
    core_->rewardFrames = std::max(0, settings.rewardedFrames);
}

AdNetwork::~AdNetwork() {
    // The hosts are plain pointers used here for the last time, so both have to outlive the
    // network.
    if (core_->host) {
        core_->host->hide(kBannerPanel);
        core_->host->hide(kFullScreenPanel);
    }
    if (core_->bannerHost) core_->bannerHost->hide(kBannerPanel);
}

bool AdNetwork::initialise(const std::string& appId) {
    // An empty id also turns off a network that was already initialised; loads started after that
    // report kInternalError.
    core_->initialised = !appId.empty();
    return core_->initialised;
}

void AdNetwork::attachTo(Stage& stage) {
    // The stage may outlive this network: the handler holds the network weakly.
    stage.setOverlayKeyHandler(core_.get(), [w = std::weak_ptr<Core>(core_)](Key key) {
        auto c = w.lock();
        // endFull returns false when no full-screen advert is up, so the back key then goes on to
        // the app.
        return c && key == Key::Back && c->endFull();
    });
}

void AdNetwork::setBannerHost(overlay::OverlayHost* host) {
    // Has to come before the host changes, since drawBanner knows only the new one and the old
    // would keep its panel.
    if (core_->bannerOn()) core_->bannerOn()->hide(kBannerPanel);
    core_->bannerHost = host;
    core_->drawBanner();
}

bool AdNetwork::initialised() const { return core_->initialised; }
bool AdNetwork::isSupported() const { return core_->supported; }
bool AdNetwork::interstitialSupported() const { return core_->supported; }
bool AdNetwork::rewardedSupported() const { return core_->supported; }
void AdNetwork::setLoadsFail(bool fail) { core_->loadsFail = fail; }

std::shared_ptr<Banner> AdNetwork::createBanner(const std::string& unitId, BannerSize, BannerPlacement) {
    auto b = std::make_shared<Banner>();
    b->core_ = core_;
    b->unit_ = unitId;
    return b;
}

std::shared_ptr<Interstitial> AdNetwork::createInterstitial(const std::string& unitId) {
    if (!interstitialSupported()) return nullptr;
    auto i = std::make_shared<Interstitial>();
    i->core_ = core_;
    i->unit_ = unitId;
    return i;
}

std::shared_ptr<RewardedVideo> AdNetwork::createRewardedVideo() {
    if (!rewardedSupported()) return nullptr;
    auto v = std::make_shared<RewardedVideo>();
    v->core_ = core_;
    return v;
}

void AdNetwork::poll() {
    Core& c = *core_;
    std::uint64_t frames = 1;
    if (c.frameClock) {
        std::uint64_t now = c.frameClock();
        // A clock that stands still or runs backwards counts as 0 frames, which also keeps the
        // unsigned subtraction from wrapping.
        frames = now > c.lastFrame ? now - c.lastFrame : 0;
        c.lastFrame = now;
    }
    if (c.kind == FullScreen::Rewarded && c.framesLeft > 0 && frames > 0) {
        // Stops at 0 when more frames have passed than remain: 10 left and 25 passed gives 0, not
        // -15.
        c.framesLeft = static_cast<int>(std::max<std::int64_t>(0, c.framesLeft - static_cast<std::int64_t>(frames)));
        // Reached once per video, as the block needs framesLeft above 0. The reward is queued for
        // one turn and the queue is counted down below, so it arrives within this same poll.
        if (c.framesLeft == 0 && c.rewardScreen) c.rewardScreen();
        int seconds = (c.framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
        if (seconds != c.secondsShown || c.framesLeft == 0) {
            c.secondsShown = seconds;
            c.showFull(c.rewardedPanel());
        }
    }

    // Only what is due now; callbacks that queue more wait for a later poll.
    std::vector<Core::Pending> due;
    std::vector<Core::Pending> rest;
    // An entry queued with 2 turns goes to rest at the first poll and to due at the second. Both
    // lists keep the queue's order.
    for (auto& p : c.pending) (--p.turns <= 0 ? due : rest).push_back(std::move(p));
    // Swapped before the calls, because handlers may append to c.pending and would otherwise
    // disturb a list being walked.
    c.pending.swap(rest);
    for (auto& p : due) p.fire();
}

void AdNetwork::setFrameClock(std::function<std::uint64_t()> frames) {
    core_->frameClock = std::move(frames);
    // Reads the clock at once, so that frames counted before it was set are not charged to a video
    // at the next poll.
    core_->lastFrame = core_->frameClock ? core_->frameClock() : 0;
}

AdNetwork::FullScreen AdNetwork::fullScreen() const { return core_->kind; }
// framesLeft keeps its value when a video is closed early, so it is reported only while a video
// holds the screen.
int AdNetwork::rewardFramesLeft() const { return core_->kind == FullScreen::Rewarded ? core_->framesLeft : 0; }

bool AdNetwork::tapBanner() { return core_->openBannerPage(); }
bool AdNetwork::pressClose() { return core_->endFull(); }
bool AdNetwork::pressVisit() { return core_->visit(); }

}  // namespace fl::ads

#pragma once
// A stand-in advertising network with the surface of a phone advert SDK: a smart banner at the
// top centre, interstitials and rewarded videos. It draws plain placeholder adverts over the
// app through an OverlayHost. Every callback arrives from poll(), never inside the call that
// started the work; poll() runs once per loop turn, and the rewarded video counts frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/device/Overlay.hpp"
#include "platform/settings/Settings.hpp"

namespace fl {
class Stage;
}

namespace fl::ads {

// Error codes handed to the error callbacks.
enum ErrorCode : int {
    kInternalError = 0,   // the network was not initialised
    kInvalidRequest = 1,  // no unit id
    kNetworkError = 2,
    kNoFill = 3,          // the settings make loads fail
};

inline constexpr double kBannerHeight = 75;

struct BannerListener {
    std::function<void()> loaded;
    std::function<void(int code)> error;
    std::function<void()> opened;  // the writer tapped the banner and its advert opened
    std::function<void()> closed;  // that advert was closed
};

struct InterstitialListener {
    std::function<void()> loaded;
    std::function<void(int code)> error;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

struct RewardedListener {
    std::function<void()> loaded;
    std::function<void()> opened;
    std::function<void()> started;
    std::function<void()> closed;
    std::function<void()> leftApplication;
    std::function<void(int code)> error;
    std::function<void(int amount, const std::string& type)> reward;
};

enum class BannerSize { Smart };  // as wide as the screen
enum class BannerPlacement { TopCenter };

struct Core;

// What every advert object has: its unit, its listener and its load state.
template <class Self, class Listener>
class Advert : public std::enable_shared_from_this<Self> {
public:
    void setListener(Listener listener) { listener_ = std::move(listener); }
    bool isLoaded() const { return loaded_; }
    const std::string& unitId() const { return unit_; }

protected:
    friend class AdNetwork;
    friend struct Core;
    std::weak_ptr<Core> core_;
    std::string unit_;
    Listener listener_;
    bool loaded_ = false;
    bool loading_ = false;
};

class Banner : public Advert<Banner, BannerListener> {
public:
    void load();
    void show();  // drawn once loaded, and from then on until hidden
    void hide();
    bool isShown() const { return shown_; }
    bool isVisible() const { return shown_ && loaded_; }

private:
    friend struct Core;
    bool shown_ = false;
};

class Interstitial : public Advert<Interstitial, InterstitialListener> {
public:
    void load();
    void show();  // only a loaded one shows, once
};

class RewardedVideo : public Advert<RewardedVideo, RewardedListener> {
public:
    void load(const std::string& unitId);
    void show();  // only a loaded one shows, once
};

class AdNetwork {
public:
    // host may be null: nothing is drawn, and the writer's actions come from the calls below.
    AdNetwork(const Settings& settings, overlay::OverlayHost* host);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    bool initialise(const std::string& appId);  // false for an empty id
    // The screen the adverts stand over, as a phone's network is started with the app's own:
    // while a full-screen advert is up, the back key closes it (its closed callback follows, as
    // after its close button) and reaches nothing else.
    void attachTo(Stage& stage);
    bool initialised() const;
    bool isSupported() const;
    bool interstitialSupported() const;
    bool rewardedSupported() const;
    void setLoadsFail(bool fail);

    std::shared_ptr<Banner> createBanner(const std::string& unitId, BannerSize size = BannerSize::Smart,
                                         BannerPlacement placement = BannerPlacement::TopCenter);
    // Null when the network offers no such advert.
    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId);
    std::shared_ptr<RewardedVideo> createRewardedVideo();

    // Where the rewarded video reads the frame count (the stage's frame clock). Without one,
    // every poll() is a frame.
    void setFrameClock(std::function<std::uint64_t()> frames);

    // Delivers due callbacks and moves the rewarded video on by the frames since the last poll.
    void poll();

    // What covers the screen: nothing, a banner's advert page, an interstitial or a video.
    enum class FullScreen { None, BannerPage, Interstitial, Rewarded };
    FullScreen fullScreen() const;
    int rewardFramesLeft() const;

    // Where the banner is drawn when not with the rest on the host: the desktop gives it a band
    // of its own above the app's screen. Null draws it on the host, over the app, as a phone does.
    void setBannerHost(overlay::OverlayHost* host);

    // The writer's actions on the placeholders; the drawn buttons do the same. False when
    // there is nothing to act on.
    bool tapBanner();
    bool pressClose();
    bool pressVisit();  // the advert's link: the writer leaves the app

    static constexpr const char* kBannerPanel = "ads.banner";
    static constexpr const char* kFullScreenPanel = "ads.fullscreen";

private:
    std::shared_ptr<Core> core_;
};

}  // namespace fl::ads

#pragma once
// The root object: the outermost clip of the app, alive for the whole run. It holds every
// shared field (its bases), owns the one instance of every screen and popup, and runs the
// three start-up stages on its three frames. Screens and popups hold a reference to it and
// call its operations directly.
//
// Its operations live by concern in several files: start-up in AppRoot.cpp, screen switching
// in ScreenSwitch.cpp, overlays and small services in Overlays.cpp, sounds in Sounds.cpp, the
// server client in net/ (its base ServerClient).

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/Catalogue.hpp"
#include "app/LocalRecord.hpp"
#include "app/RecordStore.hpp"
#include "app/SharedState.hpp"
#include "app/TextUtil.hpp"
#include "net/ServerClient.hpp"
#include "page/PageModel.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Events.hpp"
#include "platform/settings/Settings.hpp"

namespace fl {
class Clock;
class Stage;
namespace http { class Client; }
namespace store { class Record; class ProtectedStorage; }
namespace sound { class SoundBank; }
namespace ads { class AdNetwork; class Banner; class Interstitial; class RewardedVideo; }
namespace photos { class PhotoLibrary; }
namespace device { class Device; }
}  // namespace fl

namespace framelo {

class gameendclip;
class messageclip;
class introclip;
class tutoclip;
class menuclip1;
class menuclip2;
class menuclip3;
class menuclip4;
class menuclip5;
class menuclip6;
class menuclip7;
class LoadingClip;

// The platform services the app uses, handed in by whoever builds the root: the desktop
// shell in the app, each test with its own (in-process transport, temporary folders, a
// recording sound sink). All must outlive the root.
struct AppServices {
    fl::Settings settings;
    fl::Stage& stage;
    fl::http::Client& http;
    fl::store::Record& record;
    fl::store::ProtectedStorage& keys;
    fl::sound::SoundBank& sound;
    fl::ads::AdNetwork& ads;
    fl::photos::PhotoLibrary& photos;
    fl::device::Device& device;
    const fl::Clock& clock;  // wall time, for the names of exported pictures
};

namespace detail {
// Registers the classes that the root's art places (the loading clip, and the export clips
// once their class exists) before the root's own clip is made.
struct AppClasses {
    AppClasses();
};
}  // namespace detail

class AppRoot : private detail::AppClasses,
                public fl::Clip,
                public SharedState,
                public Catalogue,
                public ShellUtil,
                public LocalRecord,
                public PageModel,
                public ServerClient {
public:
    static constexpr const char* kSymbol = "AppRoot";

    // Make it with fl::create<AppRoot>(services): its first frame, and with it the first two
    // start-up stages, run at once.
    explicit AppRoot(AppServices services);
    ~AppRoot() override;

    AppServices& services() { return services_; }

    // ---- start-up (AppRoot.cpp) ----
    void stateInitSet();
    void catalogueInitSet();
    void mainInitSet();
    // Plays the loading clip from its frame 2; its frame 37 moves the root to "main".
    void loadingPlay();

    // Stages of other concerns, in their place in the start-up order.
    virtual void currentDateCheck();  // the daily reset
    virtual void isInitCheck();       // the start-up popup chain
    virtual void adVerCheck();        // the main menu's rewarded-video button
    void adverInitSet();              // the advert network, banner and first rewarded video

    // ---- screens (ScreenSwitch.cpp) ----
    void menuProc(int n);
    void menuMCClose(int n);
    void menuMCOpen(int n);
    // Screen n (1 to 7) as a clip; null for any other n.
    std::shared_ptr<fl::Clip> menuMC(int n) const;

    // ---- overlays and small services (Overlays.cpp) ----
    void messageMCOpen(const std::string& id);
    void messageMCClose();
    void introMCOpen();
    void introMCClose();
    void tutoMCOpen(int n);
    void tutoMCClose();
    void gameendMCOpen();
    void gameendMCClose();
    void focus0();
    void savePermissionProc();
    int permissionCheck();
    void permissionProc();
    void _onAddedToStage();
    void _onKeyDown(fl::KeyEvent& event);

    // ---- back key and connection error (AppRootKeys.cpp) ----
    void connectionErrorProc();
    // ---- work that could not finish (AppRootPopups.cpp) ----
    // Runs the clean-up handed in by the failed work at once, then moves a waiting popup to
    // its failure notice "workfailed", whose OK or back key closes it.
    void messageFailProc(std::function<void()> cleanup);

    // ---- called by the popups and the main menu; virtual so that popup tests can trace them
    // (the first six under "progression and adverts" below, the last in page/AppRootLater.cpp) ----
    virtual void initPlusExpProc(int n);
    virtual void bannerShow();
    virtual void rewardedVideo_show();
    virtual void loadInterstitial();
    virtual void gameExpProc(int n);
    virtual void payPlusProc(int n);
    virtual void frameloGalleryRegisterDataCheck(int typ, int no, int maxPage);

    // ---- progression and adverts (app/DailyChain.cpp, app/Adverts.cpp, net/PayFame.cpp) ----
    // With the start-up stages above: currentDateCheck, isInitCheck, adVerCheck, adverInitSet;
    // with the popups' operations above: initPlusExpProc, bannerShow, rewardedVideo_show,
    // loadInterstitial (one interstitial after each picture export), gameExpProc, payPlusProc.

    // The day of a server time: its characters 0-3, 5-6 and 8-9 (YYYYMMDD of "YYYY-MM-DD ...");
    // "" when they are not eight digits.
    static std::string serverDayOf(const std::string& time);

    // Pay is the server's: payPlusProc and payMinusProc ask it to add or take n (given
    // positive), and the reply sets the balance. Fame and level are the app's: gameExpProc(n)
    // adds n fame, raises the level one step when the fame reaches a higher one, and reports.
    void payMinusProc(int n);
    // Reports the fame total and level; kind 1 a level rose, 2 fame only.
    void expLevelPlusProc(int kind, int fame, int level);
    // The level a fame total reaches by gradeExpArray, 1 to currentLevelMaxNum.
    int expLevelOf(int fame) const;

    // The banner: shown within the day's openings and outside tutorials, up over every screen.
    void bannerHide();
    // The interstitial of the export's end, shown once loaded and let go when closed.
    void showInterstitial();
    void disposeInterstitial();
    // A new rewarded video becomes the current one; earlier ones keep reporting.
    void rewardedVideo_load();

    // The advert callbacks.
    enum class RewardedEvent { Loaded, Opened, Closed, LeftApplication, Started };
    void loadedHandler2();
    void errorHandler2(int code);
    void openedHandler();
    void closedHandler();
    void interstitial_loadedHandler();
    void interstitial_errorHandler(int code);
    void interstitial_closedHandler();
    void interstitial_openedHandler();
    void interstitial_leftApplicationHandler();
    void rewarded_eventHandler(RewardedEvent event);
    void rewarded_errorHandler(int code);
    void rewarded_rewardHandler(int amount, const std::string& type);

    std::shared_ptr<fl::ads::Banner> adView;
    std::shared_ptr<fl::ads::Interstitial> _interstitial;  // null while none exists
    std::shared_ptr<fl::ads::RewardedVideo> _rewardedVideoAd;  // the current one
    std::vector<std::shared_ptr<fl::ads::RewardedVideo>> earlierRewardedVideoAds;

    // TEMPORARY until the owned-set save lands (it declares and defines this one).
    void charSetItemPlusProc(int n);

    // ---- sounds (Sounds.cpp) ----
    void gameEffectSound(int n);

    // The layers and clips the art places on the root.
    std::shared_ptr<fl::Clip> mc_menuloadclip() const { return clip("mc_menuloadclip"); }
    std::shared_ptr<fl::Clip> mc_messageloadclip() const { return clip("mc_messageloadclip"); }
    std::shared_ptr<fl::Clip> mc_gameendloadclip() const { return clip("mc_gameendloadclip"); }
    std::shared_ptr<fl::Clip> mc_loading() const { return clip("mc_loading"); }
    std::shared_ptr<fl::Clip> mc_drawclip() const { return clip("mc_drawclip"); }
    std::shared_ptr<fl::Clip> mc_myframelodrawclip() const { return clip("mc_myframelodrawclip"); }
    std::shared_ptr<fl::Clip> mc_framelogallerydrawclip() const { return clip("mc_framelogallerydrawclip"); }

    // The one instance of every overlay and screen, made by stateInitSet in this order.
    std::shared_ptr<gameendclip> gameendMC;
    std::shared_ptr<messageclip> messageMC;
    std::shared_ptr<introclip> introMC;
    std::shared_ptr<tutoclip> tutoMC;
    std::shared_ptr<menuclip1> menuMC1;
    std::shared_ptr<menuclip2> menuMC2;
    std::shared_ptr<menuclip3> menuMC3;
    std::shared_ptr<menuclip4> menuMC4;
    std::shared_ptr<menuclip5> menuMC5;
    std::shared_ptr<menuclip6> menuMC6;
    std::shared_ptr<menuclip7> menuMC7;

    // The sound bank that holds the seven effects.
    fl::sound::SoundBank* effecSound = nullptr;

protected:
    // Screen n's entry operation; menuMCOpen calls it with the screen on its layer.
    virtual void menuMCEntry(int n);

private:
    template <class T>
    std::shared_ptr<T> made(const char* name);

    AppServices services_;
    StoreRecordIO recordIO_;
};

}  // namespace framelo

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
#include "page/FrameloWork.hpp"
#include "page/PageModel.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Events.hpp"
#include "platform/settings/Settings.hpp"

namespace fl {
class Bitmap;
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
                public ServerClient,
                public StageResets {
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
    // (the first seven under "progression and adverts" below, the last in page/FrameloRegister.cpp) ----
    virtual void initPlusExpProc(int n);
    virtual void bannerShow();
    virtual void rewardedVideo_show();
    virtual void loadInterstitial();
    virtual void gameExpProc(int n);
    virtual void payPlusProc(int n);
    virtual void payMinusProc(int n);
    virtual void frameloGalleryRegisterDataCheck(int typ, int no, int maxPage);

    // ---- progression and adverts (app/DailyChain.cpp, app/Adverts.cpp, net/PayFame.cpp) ----
    // With the start-up stages above: currentDateCheck, isInitCheck, adVerCheck, adverInitSet;
    // with the popups' operations above: initPlusExpProc, bannerShow, rewardedVideo_show,
    // loadInterstitial (one interstitial after each picture export), gameExpProc, payPlusProc,
    // payMinusProc.

    // The day of a server time: its characters 0-3, 5-6 and 8-9 (YYYYMMDD of "YYYY-MM-DD ...");
    // "" when they are not eight digits.
    static std::string serverDayOf(const std::string& time);
    // The day the daily counters go by: the server time's, or, when that names no day, the
    // local clock's date, so that the counters never freeze on a time format they cannot read.
    std::string dailyDayOf(const std::string& time) const;

    // Pay is the server's: payPlusProc and payMinusProc ask it to add or take n (given
    // positive), and the reply sets the balance. Fame and level are the app's: gameExpProc(n)
    // adds n fame, raises the level one step when the fame reaches a higher one, and reports.
    // Reports the fame total and level; kind 1 a level rose, 2 fame only.
    void expLevelPlusProc(int kind, int fame, int level);
    // A purchase asks the server for its price first; only the pay's "ok" grants what was
    // bought (`item`: the fame gained, or the set's number). A refusal grants nothing and ends
    // on its notice ("payshortage" for too little pay).
    enum class Purchase { fame = 1, fullSet = 2, charSet = 3 };
    void purchasePayProc(Purchase what, int price, int item);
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

    // ---- export clips and the picture export (AppRootDrawClips.cpp, AppRootExport.cpp) ----
    // The editor mirror: each edit of the editor's page onto page `page` of mc_drawclip.
    // kind is a DrawKind: 2 background (k 0) and weather (k 1 rain switch, k 2 snow switch),
    // 3 character, 4 pet, 5 effect, 6 speech text, 7 image text; k the object of its kind.
    // A page, kind, k, part or colour target outside its range changes nothing.
    void drawClipFrameProc(int page, int k, int kind, double category, double number);
    void drawClipTextProc(int page, int k, const std::string& text);
    // part is a CharPartNum 1-12, or 13 for both outfit layers without the shoes.
    void drawClipCharSubProc(int page, int k, int part, double number, double shoeType);
    void drawClipPositionProc(int page, int k, int kind, double x, double y);
    void drawClipScaleProc(int page, int k, int kind, double scaleX, double scaleY);
    void drawClipRotationProc(int page, int k, int kind, double rotation);
    // which 1 speech text k, 2 image text k; colour 2 white, any other black.
    void drawClipColorProc(int page, int k, int which, double colour);

    // The export renderers: stored page `page` of slot `slot`, or gallery page `page`, into the
    // same page of my comics' or the gallery's export clip, which the caller has reset.
    void myFrameloViewSet(int slot, int page);
    void frameloGalleryViewSet(int page);
    void myFramelotextColorProc(int page, int k, double colour);
    void frameloGalleryTextColorProc(int page, int k, double colour);
    void myFrameloImageTextColorProc(int page, int k, double colour);
    void frameloGalleryImageTextColorProc(int page, int k, double colour);

    // The export of n pages from the editor (mode 1), my comics (mode 2, slot
    // isMyFrameloOutputSlotNum) or the gallery (mode 3): restack, mask, then jpgEncoder.
    // A count above 10 exports the ten pages; below 1 the export ends in the failure notice.
    void imageSaveDepthProc(int n);
    void myFrameloImageSaveDepthProc(int n);
    void frameloGallerySaveDepthProc(int n);
    // Sizes the picture, writes the name strip when isImageOutputName is 1, captures the
    // mode's clip and hands the picture on.
    void jpgEncoder(int mode, int n);
    // Names the picture by the clock and asks the photo library to save it; its answer
    // arrives later as one of the two handlers.
    void saveToCameraRollTest(fl::Bitmap picture);
    // The saved picture: the waiting popup moves on to the mode's end state.
    void saveToCameraRoll_completeHandler();
    // A failed save: the waiting popup moves to the failure notice, the export's flags cleared.
    void saveToCameraRoll_errorHandler();
    // Called by an export's ask state as it opens, with its name toggle (0 at rest), so no
    // export inherits the name from a popup that never reached its end.
    void imageOutputNameSet(int on);
    // What the end state's OK clears for an export of that mode, done at once for one that
    // cannot end: the name flag, the screen's export button and, in the gallery, isMove.
    void imageOutputClear(int mode);
    // Holds the art's three export clips in StageResets' fields; the constructor runs it.
    void exportClipsSet();

    // ---- sounds (Sounds.cpp) ----
    void gameEffectSound(int n);

    // ---- Framelo work: saving to a slot, loading and deleting a slot, gallery registration
    // and the owned sets (page/FrameloSave.cpp, page/FrameloSlot.cpp, page/FrameloRegister.cpp,
    // net/Saving.cpp, net/Gallery.cpp, net/SlotRankCoupon.cpp). Each work ends on its result
    // state once every request of its current sending is acknowledged, or on "workfailed" with
    // its fields cleared when a request is refused or gets no reply it can read.
    // Copies editing pages 1..pages into the slot, records its page count and sends each page
    // and then the slot list; slot 1-5, pages 1-10 (anything else stores and sends nothing).
    void frameloDataSave(int slot, int pages);
    void frameloDataSaveDoneCheckProc();
    void frameloDataSaveFailProc();
    // Editing page `page` becomes stored page `page` of the slot, with its object counts.
    void myFrameloInfoTempDataMoveProc(int slot, int page);
    // Empties the slot (1-5), sets its page count to "0" and asks the server to delete it.
    void myFrameloDataDeleteProc(int slot);
    void frameloDeleteCheckProc();
    void frameloDeleteFailProc();
    // The registration: type 1 the editing pages, 2 a stored slot.
    void frameloMakeFrameloGalleryDataRegister(int pages);
    void frameloGalleryDataRegister(int slot, int pages);
    void frameloMakeFrameloGalleryDataPageRegister(int gn, int pages);
    void frameloGalleryDataPageRegister(int gn, int slot, int pages);
    void frameloGalleryRegisterDoneCheckProc();
    void frameloGalleryRegisterFailProc();
    // The registration's content test: editing page `page` has a background or an object; and
    // whether any of the ten editing pages has (what opening a slot for editing would replace).
    bool editingPageHasContent(int page) const;
    bool frameloMakeHasContent() const;
    // Ends the registration's hand-off: the source's register button unlit, the fields 0.
    void frameloRegisterHandOffEnd();
    // A typed gallery title without the blanks (space, tab, CR, LF) around it.
    static std::string galleryTitleOf(std::string_view typed);
    // The deletion of an own gallery entry that failed: the gallery takes taps again.
    void frameloGalleryDeleteFailProc();
    // Marks set n (from 1) owned at once and sends the flags.
    void fullSetItemPlusProc(int n);
    void charSetItemPlusProc(int n);
    // After the account load: sets granted earlier but never acknowledged are owned again and
    // their flags saved once more.
    void pendingSetsResend();

    // The sendings that the replies are counted against.
    WorkSending saveSending;
    WorkSending slotDeleteSending;
    WorkSending registerSending;  // the registration request, then its page batch
    WorkSending galleryDeleteSending;
    int registerSourceNum = 0;    // 1 editing pages, 2 a slot: the registration running

    // The layers and clips the art places on the root.
    std::shared_ptr<fl::Clip> mc_menuloadclip() const { return clip("mc_menuloadclip"); }
    std::shared_ptr<fl::Clip> mc_messageloadclip() const { return clip("mc_messageloadclip"); }
    std::shared_ptr<fl::Clip> mc_gameendloadclip() const { return clip("mc_gameendloadclip"); }
    std::shared_ptr<fl::Clip> mc_loading() const { return clip("mc_loading"); }
    // The three export clips, as StageResets holds them (see exportClipsSet).
    std::shared_ptr<ImageSaveStageClip> mc_drawclip() const { return StageResets::mc_drawclip; }
    std::shared_ptr<ImageSaveStageClip> mc_myframelodrawclip() const { return StageResets::mc_myframelodrawclip; }
    std::shared_ptr<ImageSaveStageClip> mc_framelogallerydrawclip() const { return StageResets::mc_framelogallerydrawclip; }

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

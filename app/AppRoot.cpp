/*
 * Takes the root from construction to the main menu, one step per frame script. Frame 1 sets
 * defaults, builds the overlays and screens, loads the stored record and starts the adverts, then
 * jumps to frame 2, which prepares the catalogue and empties the working pages. The "main" stage
 * waits until the loading clip, started by loadingPlay, moves the root there; it resets the day
 * and opens the first screen.
 */
#include "app/AppRoot.hpp"

#include "app/LoadingClip.hpp"
#include "app/gameendclip.hpp"
#include "app/menuclip1.hpp"
#include "app/messageclip.hpp"
#include "editor/menuclip2.hpp"
#include "net/introclip.hpp"
#include "platform/device/Device.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sound/Sounds.hpp"
#include "platform/store/Record.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "screens/menuclip5.hpp"
#include "screens/menuclip6.hpp"
#include "screens/menuclip7.hpp"
#include "screens/tutoclip.hpp"

namespace framelo {

namespace detail {
AppClasses::AppClasses() {
    if (!fl::ClipFactory::isRegistered(LoadingClip::kSymbol))
        fl::ClipFactory::registerClass<LoadingClip>(LoadingClip::kSymbol);
}
}  // namespace detail

// Bases are built in the order the class declares them, so SharedState already exists when
// LocalRecord receives it. The record adapter reads services_ and not the parameter, which has
// been moved from by then; services_ must therefore stay declared before recordIO_.
AppRoot::AppRoot(AppServices services)
    : fl::Clip(kSymbol),
      LocalRecord(static_cast<SharedState&>(*this)),
      services_(std::move(services)),
      recordIO_(services_.record, services_.keys) {
    exportClipsSet();
    addFrameScript(1, [this] { stateInitSet(); });
    addFrameScript(2, [this] { catalogueInitSet(); });
    addFrameScript("main", [this] { mainInitSet(); });
}

// The stage outlives the root, so a key handler left on it could still be called after the root is
// gone.
AppRoot::~AppRoot() { services_.stage.setKeyHandler({}); }

// One screen or overlay, named as its field so that it can be found by name.
template <class T>
std::shared_ptr<T> AppRoot::made(const char* name) {
    auto clip = fl::create<T>(*this);
    clip->setName(name);
    return clip;
}

void AppRoot::stateInitSet() {
    stop();

    services_.device.keepAwake();
    services_.device.keepRunningInBackground();

    // Defaults go in before the record is loaded further down; set later, they would replace
    // loaded values.
    stateDefaultSet();
    for (auto& slot : myFrameloData)
        for (auto& page : slot) page = PageData();
    myFrameloDataSlot.fill("0");
    saveStrings.fill(PageStrings());
    registerStrings.fill(PageStrings());
    slotString.clear();
    // The export clips are only ever captured, never shown.
    for (const auto& c : {mc_drawclip(), mc_myframelodrawclip(), mc_framelogallerydrawclip()}) c->setVisible(false);

    gameendMC = made<gameendclip>("gameendMC");
    messageMC = made<messageclip>("messageMC");
    introMC = made<introclip>("introMC");
    tutoMC = made<tutoclip>("tutoMC");
    menuMC1 = made<menuclip1>("menuMC1");
    menuMC2 = made<menuclip2>("menuMC2");
    menuMC3 = made<menuclip3>("menuMC3");
    menuMC4 = made<menuclip4>("menuMC4");
    menuMC5 = made<menuclip5>("menuMC5");
    menuMC6 = made<menuclip6>("menuMC6");
    menuMC7 = made<menuclip7>("menuMC7");

    savePermissionProc();
    _onAddedToStage();

    services_.record.load();
    nvQuilloryData = &recordIO_;
    nvQuilloryDataAllLoad();

    effecSound = &services_.sound;

    adverInitSet();

    gotoAndStop(2);
}

void AppRoot::catalogueInitSet() {
    stop();

    catalogueTableSet();

    for (int p = 1; p <= kPages; ++p) {
        frameloMakePageTempDataReset(p);
        frameloGalleryFramelo[p] = PageData();
    }
    frameloGalleryPageNum = 0;

    loadDataCheck();
}

void AppRoot::mainInitSet() {
    stop();
    currentDateCheck();
    menuProc(1);
    if (isTutorialModeNum == 0) isInitCheck();
}

void AppRoot::loadingPlay() {
    // Once per run: a second account reply must not run the main stage again.
    auto loading = mc_loading();
    // The root must still be on frame 2 and the clip at rest on its first frame. After the first
    // call the clip is playing, so a second call returns here.
    if (currentFrame() != 2 || loading->isPlaying() || loading->currentFrame() != 1) return;
    loading->gotoAndPlay(2);
}

}  // namespace framelo

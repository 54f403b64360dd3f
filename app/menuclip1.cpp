/*
 * Drives the main menu from a press to the change of screen. A press on an item sets isMove and
 * plays an exit animation, whose last frame calls menuMoveProc to clear the lock and ask the root
 * for the new screen; the ranking and options icons get there through their frame 7. The child
 * clips hold no pointer to the menu but find it by walking up their parents.
 */
#include "app/menuclip1.hpp"

#include "app/AppRoot.hpp"
#include "platform/device/Device.hpp"

namespace framelo {

namespace {
// Gives null when no menu lies above the clip, so callers must test the result.
menuclip1* menuOf(fl::DisplayObject* o) {
    for (; o; o = o->parent())
        if (auto* m = dynamic_cast<menuclip1*>(o)) return m;
    return nullptr;
}
}  // namespace

namespace detail {
MenuClasses::MenuClasses() {
    // The registry outlives any one menu, and this one symbol stands for the whole group: if it is
    // known, the others were registered with it.
    if (fl::ClipFactory::isRegistered(MainMenuAnimClip::kSymbol)) return;
    fl::ClipFactory::registerClass<MainMenuAnimClip>(MainMenuAnimClip::kSymbol);
    fl::ClipFactory::registerClass("RankingIconClip", [] {
        return std::make_shared<MenuIconClip>("RankingIconClip", [](menuclip1& m) { m.menuMoveProc(5); });
    });
    fl::ClipFactory::registerClass("OptionsIconClip", [] {
        return std::make_shared<MenuIconClip>("OptionsIconClip", [](menuclip1& m) { m.menuMoveProc(6); });
    });
    fl::ClipFactory::registerClass("VideoLinkIconClip", [] {
        return std::make_shared<MenuIconClip>("VideoLinkIconClip", [](menuclip1& m) { m.youTubeLink(); });
    });
    // The lambda keeps only the pointer to the name, which stays valid because the names are
    // string literals.
    for (const char* actor : {"MainMenuPetClip", "MainMenuPet2Clip", "MainMenuCharClip"})
        fl::ClipFactory::registerClass(actor, [actor] { return std::make_shared<MenuActorClip>(actor); });
}
}  // namespace detail

MainMenuAnimClip::MainMenuAnimClip() : fl::Clip(kSymbol) {
    addFrameScript(1, [this] { stop(); });
    // Each actor starts its entrance when the entry animation reaches its cue: frames 2, 6 and 32.
    addFrameScript(2, [this] { playChild("mc_pet"); });
    addFrameScript(6, [this] { playChild("mc_pet2"); });
    addFrameScript(32, [this] { playChild("mc_char"); });
    addFrameScript(kIdleFrame, [this] { stop(); });
    // The exits lie one after another on the timeline, and each last frame passes its screen
    // number, so the order is 4, 3, 7, 2.
    addFrameScript(64, [this] { exitEnd(4); });
    addFrameScript(69, [this] { exitEnd(3); });
    addFrameScript(74, [this] { exitEnd(7); });
    addFrameScript(79, [this] { exitEnd(2); });
}

void MainMenuAnimClip::playChild(const char* name) {
    if (auto c = clip(name)) c->gotoAndPlay(2);
}

void MainMenuAnimClip::exitEnd(int n) {
    // Without the stop the clip would run on into the frames of the next exit animation.
    stop();
    if (auto* menu = menuOf(parent())) menu->menuMoveProc(n);
}

MenuIconClip::MenuIconClip(const char* symbol, std::function<void(menuclip1&)> act) : fl::Clip(symbol) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kActFrame, [this, act = std::move(act)] {
        if (auto* menu = menuOf(parent())) act(*menu);
    });
}

MenuActorClip::MenuActorClip(const char* symbol) : fl::Clip(symbol) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(totalFrames(), [this] { gotoAndPlay("idle"); });
}

menuclip1::menuclip1(AppRoot& root) : ScreenClip(root, "menuclip1") {
    addFrameScript(1, [this] { menuSetUp(); });
}

void menuclip1::menuSetUp() {
    stop();
    isMove = 0;
    const auto press = [](const std::shared_ptr<fl::Clip>& button, fl::Handler handler) {
        if (button) button->on(fl::EventType::Press, std::move(handler));
    };
    // The four items sit inside the animation clip, while the icons and the other buttons are
    // children of the menu itself.
    if (auto anim = mc_menuclip())
        for (int n : {2, 3, 4, 7}) press(anim->clip("mc_menu" + std::to_string(n)), fl::Handler(this, &menuclip1::mcMenuProc, n));
    press(clip("mc_menu5"), fl::Handler(this, &menuclip1::mcMenu5));
    press(clip("mc_menu6"), fl::Handler(this, &menuclip1::mcMenu6));
    press(clip("mc_menu8"), fl::Handler(this, &menuclip1::mcMenu8));
    press(clip("mc_menu10"), fl::Handler(this, &menuclip1::mcMenu10));
    press(clip("mc_menu9"), fl::Handler(this, &menuclip1::btnMapAd));
}

void menuclip1::titleInitSet() {
    isMove = 0;
    if (root.isBannerViewNum == 0) root.bannerShow();
    auto anim = mc_menuclip();
    if (root.isMainMenuInitNum == 0) {
        root.isMainMenuInitNum = 1;
        if (anim) anim->gotoAndPlay("init");
    } else if (anim) {
        // A return finds the clip on the last frame of an exit, such as 64 after the shop. It must
        // go back to the idle frame, or idle() would refuse every press.
        anim->gotoAndStop("menu");
    }
    // Clips off the stage do not play: an icon pressed on the way out would come back mid-way
    // and refuse presses until it ends.
    for (const char* icon : {"mc_menu5", "mc_menu6", "mc_menu8"})
        if (auto c = clip(icon)) c->gotoAndStop(1);
    if (root.tutorialInfoArray[0] == "0") root.tutoMCOpen(1);
}

void menuclip1::menuMoveProc(int n) {
    isMove = 0;
    // A video link pressed just before opens now, not when the writer comes back.
    if (auto link = clip("mc_menu8"); link && link->currentFrame() > 1 && link->currentFrame() < MenuIconClip::kActFrame) {
        // Frames 2 to 6 mean that the icon was pressed but has not acted yet. Rewinding it keeps
        // frame 7 from opening the link a second time.
        link->gotoAndStop(1);
        youTubeLink();
    }
    root.menuProc(n);
}

void menuclip1::youTubeLink() { root.services().device.openUrl(root.services().settings.linkChannel); }

// A missing animation clip counts as not idle, so presses are then ignored.
bool menuclip1::idle() const {
    auto anim = mc_menuclip();
    return isMove == 0 && anim && anim->currentFrame() == MainMenuAnimClip::kIdleFrame;
}

void menuclip1::mcMenuProc(int n) {
    root.focus0();
    if (!idle()) return;
    // The lock holds until menuMoveProc runs at the end of the exit or titleInitSet runs on the
    // next visit.
    isMove = 1;
    root.gameEffectSound(1);
    // For item 4 this plays from the label "m4" to frame 64, where exitEnd(4) opens the shop.
    if (auto anim = mc_menuclip()) anim->gotoAndPlay("m" + std::to_string(n));
}

void menuclip1::iconPress(const char* name, bool locks) {
    root.focus0();
    auto icon = clip(name);
    // An icon off frame 1 is still playing. For the video link, which sets no lock, this test
    // alone stops a second press from restarting it.
    if (!icon || !idle() || icon->currentFrame() != 1) return;
    if (locks) isMove = 1;
    root.gameEffectSound(1);
    // Play starts at frame 2 because the script of frame 1 would stop the clip.
    icon->gotoAndPlay(2);
}

void menuclip1::mcMenu5() { iconPress("mc_menu5", true); }
void menuclip1::mcMenu6() { iconPress("mc_menu6", true); }
// The video link leaves the menu usable while its icon plays.
void menuclip1::mcMenu8() { iconPress("mc_menu8", false); }

void menuclip1::mcMenu10() {
    root.focus0();
    if (!idle()) return;
    root.gameEffectSound(4);
    root.messageMCOpen("event");
}

// The rewarded video is offered whenever its button shows, even while the menu is locked.
void menuclip1::btnMapAd() {
    root.focus0();
    // The button and the ready flag go before the video is asked for, so one offer is not used
    // twice.
    if (auto button = clip("mc_menu9")) button->setVisible(false);
    root.isAdverPossibleNum = 0;
    root.rewardedVideo_show();
}

}  // namespace framelo

/*
 * Runs all message popups as one clip whose current frame is its state. An open lands on an entry
 * frame, where an effect clip plays; at its end entryEffectEnd jumps to the state frame, and
 * arrive stops there, wires the buttons and does the frame's work. A handler then calls a screen
 * or the root, moves to a waiting frame or closes the popup. What a popup is about, such as a
 * slot, an item or a count, is read from the root's shared state and must be set before the frame
 * is entered.
 */
#include "app/messageclip.hpp"

#include <cmath>
#include <random>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "platform/art/Library.hpp"
#include "platform/device/Device.hpp"
#include "platform/display/TextField.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"
#include "screens/menuclip7.hpp"

namespace framelo {

namespace {

// A control that rests on frame 1 and, played, comes back there: the random-title button,
// and the guide whose two notices run 2 to 30 and 31 to the end.
class RestingClip : public fl::Clip {
public:
    // With backToRestAt 0 no return script is added: the clip plays to its end and wraps round to
    // frame 1, which stops it. The guide passes 30, so its first notice returns from there and
    // does not run into the second.
    RestingClip(const char* symbol, int backToRestAt) : fl::Clip(symbol) {
        addFrameScript(1, [this] { stop(); });
        if (backToRestAt > 0) addFrameScript(backToRestAt, [this] { gotoAndStop(1); });
    }
};

// No button is wired on these frames, so a press cannot leave them. Entering 6 starts a save, and
// entering 9, 17 or 28 starts an export.
constexpr int kWaitingFrames[] = {6, 9, 14, 17, 21, 24, 28, 32, 36};

}  // namespace

// Finds a child that the art is expected to have. A miss is reported to the art library with the
// names of the control and its holder, and callers still have to test for null.
std::shared_ptr<fl::DisplayObject> control(const fl::DisplayObject& holder, const std::string& name) {
    auto found = holder.find(name);
    if (!found) fl::art::Library::instance().missing("control \"" + name + "\" of \"" + holder.name() + "\"");
    return found;
}

namespace detail {
PopupClasses::PopupClasses() {
    // One symbol stands for the whole group here too, so a second popup object registers nothing
    // again.
    if (fl::ClipFactory::isRegistered(PopupEntryEffectClip::kSymbol)) return;
    fl::ClipFactory::registerClass<PopupEntryEffectClip>(PopupEntryEffectClip::kSymbol);
    fl::ClipFactory::registerClass("popupRandomTitleButton", [] { return std::make_shared<RestingClip>("popupRandomTitleButton", 0); });
    fl::ClipFactory::registerClass("popupGuideClip", [] { return std::make_shared<RestingClip>("popupGuideClip", 30); });
}
}  // namespace detail

PopupEntryEffectClip::PopupEntryEffectClip() : fl::Clip(kSymbol) {
    addFrameScript(1, [this] { play(); });
    addFrameScript(kLastFrame, [this] {
        stop();
        // The effect must be a direct child of the popup; under any other parent it just stops.
        if (auto* popup = dynamic_cast<messageclip*>(parent())) popup->entryEffectEnd();
    });
}

messageclip::messageclip(AppRoot& root) : RootClip(root, "messageclip") {
    addFrameScript(1, [this] { stop(); });
    // Each script captures its own f by value, so arrive gets the number of the frame that was
    // entered.
    for (int f = 2; f <= kStateFrames; ++f) addFrameScript(f, [this, f] { arrive(f); });
    // Entry frames only hold the popup still while the effect clip plays; they have no buttons and
    // no work.
    for (int f = kFirstEntryFrame; f < kFailFrame; ++f) addFrameScript(f, [this] { stop(); });
    // The fail frame lies just past the entry frames but is a state of its own, so it is
    // registered separately.
    addFrameScript(kFailFrame, [this] { arrive(kFailFrame); });
    // The engine is seeded once and lives inside the closure, which is mutable because each draw
    // changes the engine.
    random = [engine = std::mt19937(std::random_device{}())]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    };
}

bool messageclip::isWaitingFrame(int frame) {
    for (int f : kWaitingFrames)
        if (f == frame) return true;
    return false;
}

void messageclip::entryEffectEnd() {
    // A close during the effect leaves nothing to show.
    if (root.isMessageFrame.empty()) return;
    // The popup id doubles as the label of its state frame.
    gotoAndStop(root.isMessageFrame);
}

// The buttons are wired before the work because the work can call out to a screen or the root.
void messageclip::arrive(int frame) {
    stop();
    wire(frame);
    work(frame);
}

// Attaches one handler to a named button. The three page reset questions, frames 2 to 4, pass true
// and so act on release; a missing button is reported by control and skipped.
void messageclip::on(const char* name, void (messageclip::*handler)(), bool onRelease) {
    if (auto c = control(*this, name))
        c->on(onRelease ? fl::EventType::Release : fl::EventType::Press, fl::Handler(this, handler));
}

// The number in a button's name is that of the popup, not of the frame: frame 16 wires btn_yes9 to
// btnYes9. A new state frame with buttons needs a case here.
void messageclip::wire(int frame) {
    using M = messageclip;
    switch (frame) {
    case 2: on("btn_yes1", &M::btnYes1, true); on("btn_no1", &M::btnNo1, true); break;
    case 3: on("btn_yes1_1", &M::btnYes1_1, true); on("btn_no1_1", &M::btnNo1_1, true); break;
    case 4: on("btn_yes1_2", &M::btnYes1_2, true); on("btn_no1_2", &M::btnNo1_2, true); break;
    case 5: on("btn_yes2", &M::btnYes2); on("btn_no2", &M::btnNo2); break;
    case 7: on("btn_yes3", &M::btnYes3); break;
    case 8: on("btn_yes4", &M::btnYes4); on("btn_no4", &M::btnNo4); on("mc_nameview4", &M::mcNameview4); break;
    case 10: on("btn_yes5", &M::btnYes5); break;
    case 11: on("btn_yes6", &M::btnYes6); on("btn_no6", &M::btnNo6); break;
    case 13: on("btn_yes7", &M::btnYes7); on("btn_no7", &M::btnNo7); break;
    case 15: on("btn_yes8", &M::btnYes8); break;
    case 16: on("btn_yes9", &M::btnYes9); on("btn_no9", &M::btnNo9); on("mc_nameview9", &M::mcNameview9); break;
    case 18: on("btn_yes10", &M::btnYes10); break;
    case 19: on("btn_yes11", &M::btnYes11); break;
    case 20: on("btn_yes12", &M::btnYes12); on("btn_no12", &M::btnNo12); break;
    case 22: on("btn_yes13", &M::btnYes13); break;
    case 23: on("btn_yes14", &M::btnYes14); on("btn_no14", &M::btnNo14); break;
    case 25: on("btn_yes15", &M::btnYes15); break;
    case 26: on("btn_yes16", &M::btnYes16); on("btn_no16", &M::btnNo16); break;
    case 27: on("btn_yes17", &M::btnYes17); on("btn_no17", &M::btnNo17); break;
    case 29: on("btn_yes18", &M::btnYes18); break;
    case 30: on("btn_yes19", &M::btnYes19); on("btn_no19", &M::btnNo19); break;
    case 31:
        on("btn_yes20", &M::btnYes20);
        on("btn_no20", &M::btnNo20);
        on("btn_randomtitle20", &M::btnRandomTitle20);
        on("mc_adverbtn20", &M::mcAdverbtn20);
        break;
    case 33: on("btn_yes21", &M::btnYes21); break;
    case 34: on("btn_yes22", &M::btnYes22); break;
    case 35: on("btn_yes23", &M::btnYes23); on("btn_no23", &M::btnNo23); break;
    case 37: on("btn_yes24", &M::btnYes24); break;
    case 38: on("btn_yes25", &M::btnYes25); break;
    case 39: on("btn_yes26", &M::btnYes26); break;
    case 40: on("btn_yes27", &M::btnYes27); break;
    case 41: on("btn_yes28", &M::btnYes28); break;
    case 42: on("btn_yes29", &M::btnYes29); on("btn_no29", &M::btnNo29); break;
    case 43: on("btn_yes30", &M::btnYes30); break;
    case 44: on("btn_yes31", &M::btnYes31); on("btn_link31", &M::btnLink31); break;
    case 45: on("btn_yes32", &M::btnYes32); on("btn_no32", &M::btnNo32); break;
    case kFailFrame: on("btn_yes33", &M::btnYes33); break;
    default: break;
    }
}

// Does what a state needs on arrival, and frames without a case need nothing. Some of this work
// grants pay or fame, so sending the popup to such a frame has effects beyond the display.
void messageclip::work(int frame) {
    switch (frame) {
    case 5: textSet2(); break;
    case 6: frameloSave2_1(); break;
    case 7: textSet3(); break;
    case 8: nameViewSet("mc_nameview4"); break;
    case 9: frameloOutput4_1(); break;
    case 11: frameloMakingCheck6(); break;
    case 16: nameViewSet("mc_nameview9"); break;
    case 17: frameloOutput9_1(); break;
    case 19: writerEffectSet11(); break;
    case 20: itemViewSet("txt_name12", "txt_price12"); break;
    case 22: itemViewSet("txt_name13", nullptr); break;
    case 23: itemViewSet("txt_name14", "txt_price14"); break;
    case 25: itemViewSet("txt_name15", nullptr); break;
    case 28: frameloOutput17_1(); break;
    case 31: ranTitleSet20(); break;
    case 38: expPlusProc25(); break;
    case 39: expPlusProc26(); break;
    case 40: expPlusProc27(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- arrival work

void messageclip::textSet2() {
    setText("txt_text2", "내 프라멜로 저장슬롯 " + std::to_string(root.frameloMakeSaveNo) + "에 저장!");
}

// The save starts because the waiting frame is entered, so btnYes2 only has to change the frame.
void messageclip::frameloSave2_1() { root.menuMC2->frameloMakeSaveProc(root.frameloMakeSaveNo); }

void messageclip::textSet3() { setText("txt_text3", "저장슬롯 " + std::to_string(root.frameloMakeSaveNo) + "에"); }

void messageclip::frameloOutput4_1() { root.menuMC2->frameloMakeImageOutput(); }

// An export asks with the name toggle fresh from the art, so the flag follows what it shows,
// whatever an earlier, replaced popup left behind.
void messageclip::nameViewSet(const char* name) {
    auto toggle = clip(name);
    // Frame 2 of the toggle means that the name is shown and gives 1; frame 1 or a missing toggle
    // gives 0.
    root.imageOutputNameSet(toggle && toggle->currentFrame() == 2 ? 1 : 0);
}

// Any editing page with a background or an object is work that the slot would replace.
void messageclip::frameloMakingCheck6() {
    // With nothing in the editor the field keeps the text it already has.
    if (!root.frameloMakeHasContent()) return;
    setText("txt_text6",
        "※ 현재 만들고 있는 프라멜로이 있습니다. 해당 프라멜로을 저장하거나 저장하지 않을 경우 현재 만들고 있는 "
        "프라멜로 정보는 사라집니다!");
}

void messageclip::frameloOutput9_1() { root.menuMC3->myFrameloeImageOutput(); }

// Shows the step to the current level, which must already have been raised. At level 3 the fields
// show grade entries 2 and 3, the effect goes to "level3" and 10 pay is added.
void messageclip::writerEffectSet11() {
    const int level = root.qlyGameLevelNum;
    const auto& names = root.writerGradeNameArray;
    // A level outside the table gives an empty name instead of reading past its end.
    const auto grade = [&](int l) { return l >= 0 && l < static_cast<int>(names.size()) ? names[l] : std::string(); };
    root.gameEffectSound(6);
    setText("txt_name11_1", grade(level - 1));
    setText("txt_name11_2", grade(level));
    auto effect = clip("mc_levelupeffectclip");
    // The lowest step shown is 2, since a writer starts at level 1 and so never rises to it.
    if (effect && level >= 2 && level <= 8) effect->gotoAndStop("level" + std::to_string(level));
    // Only these three levels bring pay, 60 in all; at other levels the popup just shows the new
    // grade.
    switch (level) {
    case 3: root.payPlusProc(10); break;
    case 5: root.payPlusProc(20); break;
    case 7: root.payPlusProc(30); break;
    default: break;
    }
}

// The question shows the set and its price, the done state only the set.
void messageclip::itemViewSet(const char* nameField, const char* priceField) {
    setText(nameField, root.shopBuyItemName);
    // The done states pass a null price field, so this test must come before the name is used.
    if (priceField) setText(priceField, std::to_string(root.shopBuyItemPrice));
}

void messageclip::frameloOutput17_1() { root.menuMC7->frameloGalleryImageOutput(); }

void messageclip::ranTitleSet20() {
    // btnRandomTitle20 draws an index from 0 to 6, so this list must keep seven entries or that
    // range must change with it. It is filled on arrival at frame 31, the only frame that wires
    // the button.
    ranTitleArray = {"재미있는 프라멜로", "대박 프라멜로", "진지한 프라멜로", "내 프라멜로이다",
                     "봐주세요",          "응원부탁해요",  "폭소만발"};
}

// A fixed 30 fame goes straight to gameExpProc, while the next two popups hand their amounts to
// initPlusExpProc.
void messageclip::expPlusProc25() { root.gameExpProc(30); }

void messageclip::expPlusProc26() {
    // Each user counts 30 fame, so three give 90. The count is still needed here and is cleared
    // only when the button is pressed.
    const int n = 30 * root.recommenderUserNum;
    setText("txt_num26", "명성 +" + std::to_string(n));
    root.initPlusExpProc(n);
}

void messageclip::expPlusProc27() {
    // Each like counts 1 fame, so five likes show and add 5.
    const int n = 1 * root.myFrameloLikeUserNum;
    setText("txt_num27", "명성 +" + std::to_string(n));
    root.initPlusExpProc(n);
}

// ---------------------------------------------------------------- shared steps

void messageclip::unlight(const std::shared_ptr<fl::Clip>& button) {
    if (button) button->gotoAndStop(1);
}

void messageclip::close() { root.messageMCClose(); }

void messageclip::setText(const std::string& name, const std::string& text) {
    // A missing field is passed over without a report, unlike a missing button.
    if (auto f = field(name)) f->setText(text);
}

std::string messageclip::textOf(const std::string& name) const {
    auto f = field(name);
    // A missing field reads as empty text, which the title and coupon steps treat as nothing
    // entered.
    return f ? f->text() : std::string();
}

void messageclip::hide(const char* name) {
    if (auto c = control(*this, name)) c->setVisible(false);
}

void messageclip::outputYes(int frame, const char* yes, const char* no, const char* waiting) {
    root.focus0();
    // A press that comes after the popup has moved on is dropped, so one question starts one
    // export.
    if (currentFrame() != frame) return;
    hide(yes);
    hide(no);
    root.gameEffectSound(4);
    // This jump is what starts the export: the waiting frame's arrival work calls the screen's
    // output method.
    gotoAndStop(waiting);
}

void messageclip::nameViewToggle(const char* name) {
    root.focus0();
    root.gameEffectSound(4);
    auto toggle = clip(name);
    if (!toggle) return;
    // Taken before the toggle moves: frame 1 means off, so the press turns it to frame 2 and sets
    // the flag to 1.
    const bool on = toggle->currentFrame() == 1;
    toggle->gotoAndStop(on ? 2 : 1);
    root.imageOutputNameSet(on ? 1 : 0);
}

// Shared by the three page reset questions: it unlights the editor's menu button 8 and has the
// editor reset its menu buttons before the popup goes.
void messageclip::pageResetNoProc() {
    unlight(root.menuMC2->clip("mc_makemainmenu8"));
    root.menuMC2->frameloMakeMessageMenuBtnSet();
    close();
}

void messageclip::frameloSaveNoProc() {
    // Only a refusal moves this panel; frameloSaveEndProc, which follows a finished save,
    // otherwise takes the same steps.
    if (auto panel = root.menuMC2->clip("mc_framelosavebtnclip")) panel->setX(700);
    unlight(root.menuMC2->clip("mc_makemainmenu9"));
    root.menuMC2->frameloMakeMessageMenuBtnSet();
    close();
}

void messageclip::frameloSaveEndProc() {
    unlight(root.menuMC2->clip("mc_makemainmenu9"));
    root.menuMC2->frameloMakeMessageMenuBtnSet();
    close();
}

void messageclip::makeOutputNoProc() {
    // The argument names the export to clear: 1 for the editor, 2 for my comics, 3 for the
    // gallery.
    root.imageOutputClear(1);
    close();
}

void messageclip::makeOutputEndProc() {
    // An interstitial is loaded only after a finished export; the rest is the same as saying no.
    root.loadInterstitial();
    makeOutputNoProc();
}

void messageclip::myFrameloMenuProc() {
    root.menuMC3->myFrameloMessageMenuBtnSet();
    close();
}

void messageclip::myOutputNoProc() {
    root.imageOutputClear(2);
    close();
}

void messageclip::myOutputEndProc() {
    root.loadInterstitial();
    myOutputNoProc();
}

// One more level step when the fame already reaches it; its reply opens this popup again.
void messageclip::writerLevelUpProc() {
    root.gameExpProc(0);
    close();
}

void messageclip::payShortageProc() {
    // Yes and No both end here, and the note of which buy led to the popup is dropped.
    root.shopPrevNum = 0;
    close();
}

void messageclip::galleryOutputEndProc() {
    root.imageOutputClear(3);
    root.loadInterstitial();
    close();
}

void messageclip::registerNoProc() {
    // The type has to be read before the next line clears it. Only a registration from my comics
    // has that screen's menu buttons to restore.
    if (root.frameloRegisterTypNum == 2) root.menuMC3->myFrameloMessageMenuBtnSet();
    root.frameloRegisterTypNum = 0;
    root.frameloRegisterNo = 0;
    root.frameloRegisterMaxPageNum = 0;
    // The rest value here is 1, plain, not 0, so the next registration does not begin as a
    // promoted one.
    root.frameloGalleryRegisterAdverNum = 1;
    close();
}

void messageclip::registerEndProc() {
    root.frameloRegisterHandOffEnd();
    close();
}

void messageclip::galleryDeleteDoneProc() {
    if (auto tab = control(*root.menuMC7, "mc_submenu7")) tab->setVisible(false);
    close();
}

// The start-up chain: each popup clears its own count, then the chain shows the next one or
// ends (closing the popup and granting the fame gathered).
void messageclip::recommenderProc() {
    // The flag goes down before isInitCheck, since a flag still set would bring this popup up
    // again instead of the next one.
    root.isRecommender = 0;
    root.isInitCheck();
}

void messageclip::recommenderUserProc() {
    root.recommenderUserNum = 0;
    root.isInitCheck();
}

void messageclip::likeUserProc() {
    root.myFrameloLikeUserNum = 0;
    root.isInitCheck();
}

// No export starts here: the writer presses the export button again.
void messageclip::permissionYesProc() {
    root.permissionProc();
    close();
}

void messageclip::versionNoProc() {
    // Start-up was waiting on this question, and going on with it is left to loadingPlay.
    root.loadingPlay();
    close();
}

// ---------------------------------------------------------------- handlers

void messageclip::pressed(bool sound) {
    // The common start of the plain handlers: the focus goes to the stage root, then effect 4
    // sounds unless the caller passes false.
    root.focus0();
    if (sound) root.gameEffectSound(4);
}

void messageclip::btnYes1() {
    pressed();
    // The argument tells the editor which of the three resets was confirmed: frame 2 asks for 1,
    // frame 3 for 2 and frame 4 for 3.
    root.menuMC2->frameloPageResetProc(1);
    close();
}

void messageclip::btnYes1_1() {
    pressed();
    root.menuMC2->frameloPageResetProc(2);
    close();
}

void messageclip::btnYes1_2() {
    pressed();
    root.menuMC2->frameloPageResetProc(3);
    close();
}

void messageclip::btnNo1() {
    pressed();
    pageResetNoProc();
}

void messageclip::btnNo1_1() {
    pressed();
    pageResetNoProc();
}

void messageclip::btnNo1_2() {
    pressed();
    pageResetNoProc();
}

void messageclip::btnYes2() {
    pressed();
    // Entering the saving frame runs frameloSave2_1, so no save call is needed here.
    gotoAndStop("framelomakesaving");
}

void messageclip::btnNo2() {
    pressed();
    frameloSaveNoProc();
}

void messageclip::btnYes3() {
    pressed();
    frameloSaveEndProc();
}

void messageclip::btnNo4() {
    pressed();
    makeOutputNoProc();
}

void messageclip::btnYes5() {
    pressed();
    makeOutputEndProc();
}

void messageclip::btnYes6() {
    pressed();
    // The popup is not closed here; what happens to it next is up to the edit procedure.
    root.menuMC3->myFrameloEditProc();
}

void messageclip::btnNo6() {
    pressed();
    myFrameloMenuProc();
}

void messageclip::btnYes7() {
    pressed();
    // As with the edit, this handler leaves the popup open and the delete procedure takes over.
    root.menuMC3->myFrameloDeleteProc();
}

void messageclip::btnNo7() {
    pressed(false);
    myFrameloMenuProc();
}

void messageclip::btnYes8() {
    pressed();
    myFrameloMenuProc();
}

void messageclip::btnNo9() {
    pressed();
    myOutputNoProc();
}

void messageclip::btnYes10() {
    pressed();
    myOutputEndProc();
}

void messageclip::btnYes11() {
    pressed();
    writerLevelUpProc();
}

// The shop's buy procedure plays the purchase sound itself.
void messageclip::btnYes12() {
    pressed(false);
    // Frame 20 asks about a character set and frame 23 about a full set; both show the shared item
    // name and price, and only the procedure called differs.
    root.menuMC4->charSetBuyProc();
}

void messageclip::btnNo12() {
    pressed();
    close();
}

void messageclip::btnYes13() {
    pressed();
    close();
}

void messageclip::btnYes14() {
    pressed(false);
    root.menuMC4->fullSetBuyProc();
}

void messageclip::btnNo14() {
    pressed();
    close();
}

void messageclip::btnYes15() {
    pressed();
    close();
}

void messageclip::btnYes16() {
    pressed();
    payShortageProc();
}

void messageclip::btnNo16() {
    pressed();
    payShortageProc();
}

void messageclip::btnNo17() {
    pressed();
    close();
}

void messageclip::btnYes18() {
    pressed();
    galleryOutputEndProc();
}

void messageclip::btnNo19() {
    pressed();
    registerNoProc();
}

void messageclip::btnNo20() {
    pressed();
    registerNoProc();
}

void messageclip::btnYes21() {
    pressed();
    registerEndProc();
}

void messageclip::btnYes23() {
    pressed();
    // The question stays up after this call, while No closes it at once.
    root.menuMC7->frameloGalleryMyFrameloDeleteProc();
}

void messageclip::btnNo23() {
    pressed(false);
    close();
}

void messageclip::btnYes24() {
    pressed();
    // Pressed on the done state, this also hides the gallery's mc_submenu7 before the popup
    // closes.
    galleryDeleteDoneProc();
}

void messageclip::btnYes25() {
    pressed();
    recommenderProc();
}

void messageclip::btnYes26() {
    pressed();
    recommenderUserProc();
}

void messageclip::btnYes27() {
    pressed();
    likeUserProc();
}

void messageclip::btnYes28() {
    pressed();
    permissionYesProc();
}

void messageclip::btnNo29() {
    pressed();
    close();
}

void messageclip::btnYes30() {
    pressed();
    close();
}

void messageclip::btnYes31() {
    pressed();
    close();
}

void messageclip::btnLink31() {
    pressed();
    root.services().device.openUrl(root.services().settings.linkEvent);
}

// The store page opens and the popup stays: start-up goes on only through No or the back key.
void messageclip::btnYes32() {
    pressed();
    root.services().device.openUrl(root.services().settings.linkStore);
}

void messageclip::btnNo32() {
    pressed();
    versionNoProc();
}

void messageclip::btnYes33() {
    pressed();
    close();
}

// The first argument is the frame on which the question stands, while the button names carry the
// popup's number: popup 4 is on frame 8.
void messageclip::btnYes4() { outputYes(8, "btn_yes4", "btn_no4", "framelomakeoutputing"); }

void messageclip::btnYes9() { outputYes(16, "btn_yes9", "btn_no9", "myframelooutputing"); }

void messageclip::btnYes17() { outputYes(27, "btn_yes17", "btn_no17", "framelogalleryoutputing"); }

void messageclip::mcNameview4() { nameViewToggle("mc_nameview4"); }

void messageclip::mcNameview9() { nameViewToggle("mc_nameview9"); }

// The content check hides Yes and No while it runs and shows them again when there is
// nothing to register; with something to show it moves on to the title step.
void messageclip::btnYes19() {
    root.focus0();
    root.gameEffectSound(4);
    hide("btn_yes19");
    hide("btn_no19");
    // The type, number and page count were left in the shared state for this popup, and
    // registerNoProc clears them if the writer backs out.
    root.frameloGalleryRegisterDataCheck(root.frameloRegisterTypNum, root.frameloRegisterNo,
                                         root.frameloRegisterMaxPageNum);
}

void messageclip::btnYes20() {
    root.focus0();
    root.gameEffectSound(4);
    // Blanks around a title are dropped, so a title of blanks only asks for one.
    root.frameloGalleryRegisterTitle = AppRoot::galleryTitleOf(textOf("txt_title20"));
    if (root.frameloGalleryRegisterTitle.empty()) {
        // Frame 31 begins the guide's second notice, which plays to the end and wraps back to
        // rest; the popup stays open for another try.
        if (auto guide = clip("mc_guide20")) guide->gotoAndPlay(31);
        return;
    }
    // The registration goes back to the screen it came from, 1 the editor or 2 my comics; any
    // other type does nothing.
    if (root.frameloRegisterTypNum == 1) root.menuMC2->frameloMakeFrameloGalleryRegisterProc();
    else if (root.frameloRegisterTypNum == 2) root.menuMC3->myFrameloFrameloGalleryRegisterProc();
}

void messageclip::btnRandomTitle20() {
    root.focus0();
    auto button = clip("btn_randomtitle20");
    // Off frame 1 the button is still playing, so one run of its animation gives at most one
    // title.
    if (!button || button->currentFrame() != 1) return;
    button->gotoAndPlay(2);
    root.gameEffectSound(4);
    const double r = random();
    // For r = 0.5 the product is 3.5 and the index 3, the fourth title. The clamp covers an r of
    // exactly 1, which would give 7, one past the end.
    const int i = std::clamp(static_cast<int>(std::floor(r * 7)), 0, 6);
    setText("txt_title20", ranTitleArray[static_cast<size_t>(i)]);
}

// Promotion costs 5 pay, taken only when the registration completes.
void messageclip::mcAdverbtn20() {
    root.focus0();
    root.gameEffectSound(4);
    auto toggle = clip("mc_adverbtn20");
    auto guide = clip("mc_guide20");
    if (!toggle || !guide) return;
    // Turning promotion off comes first because it needs neither pay nor a resting guide.
    if (toggle->currentFrame() == 2) {
        root.frameloGalleryRegisterAdverNum = 1;
        toggle->gotoAndStop(1);
        return;
    }
    // While a notice is still playing, promotion cannot be turned on.
    if (guide->currentFrame() != 1) return;
    // Exactly 5 pay is enough; with 4 the toggle stays off and the guide plays its first notice
    // from frame 2. Nothing is deducted here.
    if (root.qlyGameCashNum >= 5) {
        root.frameloGalleryRegisterAdverNum = 2;
        toggle->gotoAndStop(2);
    } else {
        guide->gotoAndPlay(2);
    }
}

// The connection error's only way on ends the app, without the usual first steps.
void messageclip::btnYes22() { root.services().device.requestExit(); }

void messageclip::btnYes29() {
    root.focus0();
    root.gameEffectSound(4);
    // The trim also drops "|" at either end, so a field holding only blanks and bars counts as
    // empty.
    const std::string code = ShellUtil::trim(textOf("txt_coupon"));
    if (code.empty()) {
        setText("txt_guide29", "쿠폰번호를 입력해 주세요!");
        return;
    }
    // Yes is hidden before the code is sent, so the same code cannot be sent again by a second
    // press.
    hide("btn_yes29");
    root.nvQuilloryCouponCheck(root.myUid, code, "Coupon Use");
}

}  // namespace framelo

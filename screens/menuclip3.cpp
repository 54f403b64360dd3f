/*
 * Runs a screen with two modes, a writer's info panel and a set of save slots with a page viewer,
 * plus four actions on the slot being viewed. Frame 1 wires the presses once, and each visit
 * resets the view and starts in info mode. A tile press clears the stage, draws page 1 through the
 * same draw choices as the tile covers and records the slot number, which the actions read later.
 * The actions open popups through the root, and the procs for a confirmed edit, delete, register
 * or export work on that recorded slot. Code that ends the viewing must therefore copy the slot
 * number before slotViewEnd() zeroes it.
 */
#include "screens/menuclip3.hpp"

#include <algorithm>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "page/NumberText.hpp"
#include "page/render/PageDraw.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

namespace {

// Buttons 1 and 2 choose a mode and stay lit with it; 3 to 6 are the actions, which
// actionButtonsShow() hides as a group.
constexpr int kMenuButtons = 6;
constexpr int kSlotsMode = 1;
constexpr int kInfoMode = 2;

// How my comics draws a stored page, on the viewer and on a tile's cover alike: restacked,
// balloons by frame, only real texts, the input backing hidden, the filled image texts.
PageDrawChoices storedPageChoices(const PageData& page, std::function<void(int, double)> textTint = {},
                                  std::function<void(int, double)> imageTextTint = {}) {
    // The tint callbacks are left empty for covers, because textColorProc() and
    // imageTextColorProc() tint the viewer's stage and not a tile.
    PageDrawChoices c;
    c.restack = true;
    c.balloon = PageDrawChoices::Balloon::byFrame;
    c.content = PageDrawChoices::Content::realTextOnly;
    c.hideInputBg = true;
    c.imageTexts = filledImageTextCount(page);
    c.textTint = std::move(textTint);
    c.imageTextTint = std::move(imageTextTint);
    return c;
}

// A missing object is skipped, so callers can pass a lookup result straight in.
void show(const std::shared_ptr<fl::DisplayObject>& object, bool shown) {
    if (object) object->setVisible(shown);
}

void setText(const std::shared_ptr<fl::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

}  // namespace

menuclip3::menuclip3(AppRoot& root) : ScreenClip(root, "menuclip3") {
    addFrameScript(1, [this] { myFrameloSetUp(); });
}

// Null when the clip is missing or is not a MakeStageClip, since the cast fails quietly.
std::shared_ptr<MakeStageClip> menuclip3::mc_mystage() const {
    return std::dynamic_pointer_cast<MakeStageClip>(clip("mc_mystage"));
}

std::shared_ptr<fl::Clip> menuclip3::menuButton(int n) const { return clip("mc_myframelomenu" + std::to_string(n)); }

// Stops on this frame, then binds each press target that exists. The numbered buttons and tiles
// share one method each and pass their own number as its argument.
void menuclip3::myFrameloSetUp() {
    stop();
    myFrameloMenuNum = 0;
    myFrameloViewSlotNum = 0;
    myFrameloViewCurrentPage = 1;
    myFrameloViewMaxPage = 0;
    const auto press = [](const std::shared_ptr<fl::DisplayObject>& target, fl::Handler handler) {
        if (target) target->on(fl::EventType::Press, std::move(handler));
    };
    press(object("btn_x"), fl::Handler(this, &menuclip3::btnMyframeloX));
    for (int n = 1; n <= kMenuButtons; ++n) press(menuButton(n), fl::Handler(this, &menuclip3::mcMyframelomenuPress, n));
    for (int n = 1; n <= PageModel::kSlots; ++n)
        press(clip("mc_myframelodp" + std::to_string(n)), fl::Handler(this, &menuclip3::mcMyframeloDpProc, n));
    press(object("btn_myframeloviewprev"), fl::Handler(this, &menuclip3::btnMyframeloViewprevnextProc, 1));
    press(object("btn_myframeloviewnext"), fl::Handler(this, &menuclip3::btnMyframeloViewprevnextProc, 2));
    // The panel's buttons are looked up inside the panel clip, not on the screen itself.
    if (auto panel = clip("mc_myinfo")) {
        press(panel->object("btn_buy"), fl::Handler(this, &menuclip3::mcMyinfoExpbuy));
        press(panel->object("btn_key"), fl::Handler(this, &menuclip3::btnMyinfoKey));
    }
    // Parked objects wait above the page; the mask keeps them off the tiles.
    if (auto stage = mc_mystage()) stage->setMask(object("mc_mystagemask"));
    for (int n = 1; n <= PageModel::kSlots; ++n)
        if (auto tile = clip("mc_myframelodp" + std::to_string(n))) setText(tile->field("txt_slot"), std::to_string(n));
}

// ---------------------------------------------------------------- entry and modes

void menuclip3::myFrameloVarInitSet() {
    // Leaves the mode and the action buttons alone; myFrameloInitSet() sets those itself.
    myFrameloViewSlotNum = 0;
    myFrameloViewCurrentPage = 1;
    myFrameloViewMaxPage = 0;
    viewButtonsHide();
}

// Every way off the screen has emptied the viewer already; the entry only resets the view.
void menuclip3::myFrameloInitSet() {
    myFrameloVarInitSet();
    shopPaySet();
    actionButtonsShow(false);
    myFrameloMenuNum = kInfoMode;
    myInfoPanelShow(true);
    myInfoViewSet();
    // Lights the info mode directly. Buttons 3 to 6 were hidden above, so just the two mode
    // buttons need a frame here.
    menuButton(1)->gotoAndStop(1);
    menuButton(2)->gotoAndStop(2);
    if (root.tutorialInfoArray[1] == "0") root.tutoMCOpen(2);
}

// The click sound sits here and not in the proc, so a switch made by code, such as the one after a
// delete, does not play it.
void menuclip3::mcMyframelomenuPress(int n) {
    root.gameEffectSound(2);
    mcMyframelomenuProc(n);
}

void menuclip3::mcMyframelomenuProc(int n) {
    root.focus0();
    // The export button too: it stays lit only while its own popup is up.
    for (int k = 1; k <= kMenuButtons; ++k) menuButton(k)->gotoAndStop(1);
    // The page count is asked again as well as the slot number, so a slot that has lost its pages
    // no longer counts as viewed.
    const bool viewing = myFrameloViewSlotNum >= 1 && root.slotPageCount(myFrameloViewSlotNum) >= 1;
    switch (n) {
    case kSlotsMode:
        myFrameloMenuNum = kSlotsMode;
        myInfoPanelShow(false);
        show(object("mc_myframeloinitclip"), true);
        myFrameloDpInfoSet();
        break;
    case kInfoMode:
        // The slot is dropped along with the drawing; otherwise the actions would still point at a
        // page hidden behind the panel.
        myFrameloViewClear();
        myFrameloInfoClear();
        slotViewEnd();
        myFrameloMenuNum = kInfoMode;
        myInfoPanelShow(true);
        myInfoViewSet();
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        // The actions act on the slot drawn; without one there is nothing to act on.
        if (!viewing) return myFrameloMessageMenuBtnSet();
        if (n == 3) root.messageMCOpen("frameloedit");
        if (n == 4) root.messageMCOpen("framelodelete");
        if (n == 5) {
            // The register popup's data must be in the root before the popup opens.
            root.frameloRegisterTypNum = 2;
            root.frameloRegisterNo = myFrameloViewSlotNum;
            root.frameloRegisterMaxPageNum = myFrameloViewMaxPage;
            root.messageMCOpen("myframeloregister");
        }
        if (n == 6) {
            if (root.permissionCheck() != 1) {
                // Nothing of this screen hears when the permission popup closes: the mode stays lit.
                root.messageMCOpen("permissioncheck");
                return myFrameloMessageMenuBtnSet();
            }
            root.messageMCOpen("myframelooutput");
        }
        break;
    default: return;
    }
    // For an action this lights the action's button while the mode button stays dark;
    // myFrameloMessageMenuBtnSet() later brings the mode back. The early returns above skip this
    // line because that method has already lit the right button.
    menuButton(n)->gotoAndStop(2);
}

void menuclip3::myFrameloMessageMenuBtnSet() {
    // Button 6 is left as it is. On the early returns of mcMyframelomenuProc() it has already been
    // put out by the loop there.
    for (int k = 1; k <= 5; ++k) menuButton(k)->gotoAndStop(1);
    if (myFrameloMenuNum > 0) menuButton(myFrameloMenuNum)->gotoAndStop(2);
}

// The panel covers the tiles and the viewer; whenever it closes the account code is masked.
void menuclip3::myInfoPanelShow(bool shown) {
    show(object("mc_myinfomatclip"), shown);
    show(object("mc_myinfo"), shown);
    // Reset on opening as well as on closing, so the panel never opens with the code readable.
    isMyInfoKeyShownNum = 0;
    myInfoKeySet();
}

void menuclip3::actionButtonsShow(bool shown) {
    for (int n = 3; n <= kMenuButtons; ++n) menuButton(n)->setVisible(shown);
}

void menuclip3::viewButtonsHide() {
    show(object("btn_myframeloviewprev"), false);
    show(object("btn_myframeloviewnext"), false);
}

// No slot is viewed any more: nothing is left for the actions to act on.
void menuclip3::slotViewEnd() {
    // Does not touch the stage or the page buttons; callers clear those with myFrameloViewClear()
    // and viewButtonsHide() or myFrameloInfoClear().
    myFrameloViewSlotNum = 0;
    myFrameloViewMaxPage = 0;
    myFrameloViewCurrentPage = 1;
    actionButtonsShow(false);
}

void menuclip3::shopPaySet() { setText(field("txt_pay"), std::to_string(root.qlyGameCashNum)); }

// ---------------------------------------------------------------- tiles and the viewer

void menuclip3::myFrameloDpInfoSet() {
    for (int n = 1; n <= PageModel::kSlots; ++n) {
        auto tile = clip("mc_myframelodp" + std::to_string(n));
        // The slot list counts from 0 while slots, tiles and pages count from 1: tile 3 reads
        // entry 2 here but myFrameloData[3][1] for its cover. An entry of "0" means an empty slot.
        const bool saved = root.myFrameloDataSlot[static_cast<std::size_t>(n - 1)] != "0";
        tile->gotoAndStop(saved ? 2 : 1);
        if (!saved) continue;
        // The tile's cover is page 1 of the slot, drawn as the viewer draws it.
        auto cover = std::dynamic_pointer_cast<MakeStageClip>(tile->clip("mc_cover"));
        if (!cover) continue;
        cover->setMask(tile->object("mc_covermask"));
        // Emptied before the page count is checked, so a tile with no page to draw does not keep
        // an earlier cover.
        cover->pageReset();
        if (root.slotPageCount(n) < 1) continue;
        const PageData& page = root.myFrameloData[n][1];
        pageDraw(*cover, page, storedPageChoices(page));
        setText(tile->field("txt_pages"), std::to_string(root.slotPageCount(n)) + "쪽");
    }
}

// A press on an empty tile leaves no slot behind for the actions: the viewer, the slot and
// the actions go together.
void menuclip3::mcMyframeloDpProc(int n) {
    root.focus0();
    root.gameEffectSound(3);
    myFrameloViewClear();
    // Must come before the draw: myFrameloViewSet() can show the next button but never hides it,
    // and the previous button has to be hidden on page 1.
    viewButtonsHide();
    auto tile = clip("mc_myframelodp" + std::to_string(n));
    if (!tile || tile->currentFrame() != 2 || root.slotPageCount(n) < 1) {
        slotViewEnd();
        show(object("mc_myframeloinitclip"), true);
        return;
    }
    myFrameloViewCurrentPage = 1;
    show(object("mc_myframeloinitclip"), false);
    myFrameloViewSet(n, 1);
    // Set here because myFrameloViewSet() records the page count but not the slot.
    myFrameloViewSlotNum = n;
    actionButtonsShow(true);
}

void menuclip3::btnMyframeloViewprevnextProc(int which) {
    root.focus0();
    root.gameEffectSound(4);
    // With 3 pages, next from page 1 shows the previous button and draws 2; next again draws 3 and
    // hides the next button. Going back from 3 draws 2, and that draw shows the next button again.
    const int slot = myFrameloViewSlotNum;
    const int last = myFrameloViewMaxPage;
    if (slot < 1 || last < 1) return;
    myFrameloViewClear();
    if (which == 1) {
        // The stage was cleared above, so even a press at the first page must draw it again.
        if (myFrameloViewCurrentPage <= 1) return myFrameloViewSet(slot, 1);
        if (myFrameloViewCurrentPage == 2) show(object("btn_myframeloviewprev"), false);
        myFrameloViewSet(slot, --myFrameloViewCurrentPage);
    } else {
        if (myFrameloViewCurrentPage >= last) {
            // The draw shows the next button for any slot of several pages, so hiding it has to
            // follow the draw.
            myFrameloViewSet(slot, last);
            show(object("btn_myframeloviewnext"), false);
            return;
        }
        if (myFrameloViewCurrentPage == 1) show(object("btn_myframeloviewprev"), true);
        myFrameloViewSet(slot, ++myFrameloViewCurrentPage);
        if (myFrameloViewCurrentPage == last) show(object("btn_myframeloviewnext"), false);
    }
}

void menuclip3::myFrameloViewSet(int slot, int page) {
    const int count = root.slotPageCount(slot);
    // Checked before indexing the stored data; a refused call leaves the stage, the page text and
    // the recorded page count unchanged.
    if (count < 1 || page < 1 || page > count) return;
    const PageData& record = root.myFrameloData[slot][page];
    pageDraw(*mc_mystage(), record,
             storedPageChoices(record, [this](int k, double c) { textColorProc(k, c); },
                               [this](int k, double c) { imageTextColorProc(k, c); }));
    if (count > 1) show(object("btn_myframeloviewnext"), true);
    myFrameloViewMaxPage = count;
    if (count > 1) setText(field("txt_page"), std::to_string(page) + " / " + std::to_string(count));
}

void menuclip3::textColorProc(int k, double colour) {
    // Numbers outside 1 to kTexts are ignored, which keeps the lookup within the stage's texts.
    if (k >= 1 && k <= PageData::kTexts) solidTint(*mc_mystage()->text(k), colour);
}

void menuclip3::imageTextColorProc(int k, double colour) {
    if (k >= 1 && k <= PageData::kImageTexts) solidTint(*mc_mystage()->imageText(k), colour);
}

void menuclip3::myFrameloViewClear() {
    if (auto stage = mc_mystage()) {
        stage->pageReset();
        // Colour 1 gives black, so a white tint from the last page does not carry over to the next
        // one drawn.
        for (int k = 1; k <= PageData::kImageTexts; ++k) imageTextColorProc(k, 1);
    }
    setText(field("txt_page"), "");
}

void menuclip3::myFrameloInfoClear() {
    setText(field("txt_page"), "");
    viewButtonsHide();
}

// ---------------------------------------------------------------- the actions

// The editor's entry loads the slot into its pages.
void menuclip3::myFrameloEditProc() {
    // Copied first, because slotViewEnd() sets the member to 0 before the slot is used below.
    const int slot = myFrameloViewSlotNum;
    myFrameloViewClear();
    myFrameloInfoClear();
    slotViewEnd();
    root.messageMCClose();
    // The popup is already closed here, so the button of the current mode is lit again and the
    // screen stays.
    if (root.slotPageCount(slot) < 1) return myFrameloMessageMenuBtnSet();
    // The root must hold the slot and its page count before menuProc(2) leaves for the editor.
    root.isMyFrameloEditMoveNum = 1;
    root.isMyFrameloEditSlotNum = slot;
    root.isMyFrameloEditMaxPageNum = root.slotPageCount(slot);
    root.menuProc(2);
}

// The slot is empty on the phone at once; the popup waits for the server.
void menuclip3::myFrameloDeleteProc() {
    const int slot = myFrameloViewSlotNum;
    root.messageMC->gotoAndStop("framelodeleting");
    // Deletes before the tiles are refilled at the end, so the slot's tile is drawn as empty.
    root.myFrameloDataDeleteProc(slot);
    myFrameloViewClear();
    myFrameloInfoClear();
    slotViewEnd();
    mcMyframelomenuProc(kSlotsMode);
}

void menuclip3::myFrameloFrameloGalleryRegisterProc() {
    // The viewer is not cleared, so the slot number and page count are still valid for the
    // request.
    root.messageMC->gotoAndStop("myframeloregistering");
    root.frameloGalleryDataRegister(myFrameloViewSlotNum, myFrameloViewMaxPage);
}

void menuclip3::myFrameloeImageOutput() {
    const int slot = myFrameloViewSlotNum;
    const int pages = root.slotPageCount(slot);
    // Only a viewed slot offers the export.
    if (pages < 1) return;
    // All page clips are reset, not just those about to be drawn: a 2-page export after a 5-page
    // one would otherwise keep pages 3 to 5.
    for (int p = 1; p <= PageModel::kPages; ++p) root.myFrameloImageSaveClipReset(p);
    for (int p = 1; p <= pages; ++p) root.myFrameloViewSet(slot, p);
    root.isMyFrameloOutputSlotNum = slot;
    root.isImageOutputPageNum = pages;
    root.myFrameloImageSaveDepthProc(root.isImageOutputPageNum);
}

void menuclip3::btnMyframeloX() {
    root.focus0();
    root.gameEffectSound(5);
    myFrameloViewClear();
    myFrameloInfoClear();
    root.menuProc(1);
}

// ---------------------------------------------------------------- my info

void menuclip3::myInfoViewSet() {
    auto panel = clip("mc_myinfo");
    if (!panel) return;
    // Raised to at least 1 for the bar's sums; the grade and level texts further down use the
    // stored level unchanged.
    const int level = std::max(1, root.qlyGameLevelNum);
    const auto& spans = root.gradeNeedExpArray;
    // The experience a level needs, read from text. A level outside the array counts as 0 instead
    // of reading past its end.
    const auto spanOf = [&](int l) {
        return l >= 0 && l < static_cast<int>(spans.size()) ? static_cast<int>(textToNumber(spans[static_cast<std::size_t>(l)])) : 0;
    };
    const bool top = level >= root.currentLevelMaxNum;
    panel->object("btn_buy")->setVisible(!top);
    auto perview = panel->clip("mc_perview");
    if (top) {
        setText(perview->field("txt_num"), "MAX");
        perview->object("mc_bar")->setScaleX(1);
    } else {
        // The stored experience is a running total, so the needs of all lower levels are taken
        // off. If levels 1 to 3 need 100, 200 and 400, a total of 350 at level 3 gives 350 - 300 =
        // 50, shown as "50 / 400" with the bar at 0.125.
        int base = 0;
        for (int l = 1; l < level; ++l) base += spanOf(l);
        const int within = root.qlyGameExpNum - base;
        // A need of 0 would divide by zero, so the bar is shown full; a total below the base gives
        // a negative number in the text but an empty bar.
        const int span = spanOf(level);
        setText(perview->field("txt_num"), std::to_string(within) + " / " + std::to_string(span));
        // A stored level that lags the fame would run the bar past its track: it stops at full,
        // the numbers saying the rest.
        perview->object("mc_bar")->setScaleX(span > 0 ? std::clamp(static_cast<double>(within) / span, 0.0, 1.0) : 1.0);
    }
    const auto& grades = root.writerGradeNameArray;
    const int l = root.qlyGameLevelNum;
    setText(panel->field("txt_name"), root.qlyGameUserName);
    // A level with no entry in the grade names shows an empty grade.
    setText(panel->field("txt_grade"), l >= 0 && l < static_cast<int>(grades.size()) ? grades[static_cast<std::size_t>(l)] : "");
    setText(panel->field("txt_level"), "Lv." + std::to_string(l));
    setText(panel->field("txt_fame"), std::to_string(root.qlyGameExpNum));
    setText(panel->field("txt_popular"), std::to_string(root.bestFrameloLikeNum));
    setText(panel->field("txt_referral"), std::to_string(root.referralNumber));
    myInfoKeySet();
}

// The account code is the writer's only credential: readable only after a tap on it.
void menuclip3::myInfoKeySet() {
    auto panel = clip("mc_myinfo");
    if (!panel) return;
    const bool shown = isMyInfoKeyShownNum == 1;
    setText(panel->field("txt_key"), shown ? root.qlyGameIdInfoString : kKeyMask);
    setText(panel->field("txt_keyhint"), shown ? "눌러서 가리기" : "눌러서 보기");
}

void menuclip3::btnMyinfoKey() {
    root.focus0();
    root.gameEffectSound(4);
    // Any value other than 1 counts as masked, so a press on it reveals the code.
    isMyInfoKeyShownNum = isMyInfoKeyShownNum == 1 ? 0 : 1;
    myInfoKeySet();
}

void menuclip3::mcMyinfoExpbuy() {
    root.focus0();
    root.gameEffectSound(4);
    // A balance equal to the price is enough: 10 buys, 9 opens the shortage popup.
    if (root.qlyGameCashNum >= kFameBuyPrice) {
        // Hidden before the purchase is sent, so a second press cannot send another while the
        // first is pending. myInfoViewSet() shows it again below the top level.
        clip("mc_myinfo")->object("btn_buy")->setVisible(false);
        buyExpProc();
    } else {
        root.shopPrevNum = 3;
        root.messageMCOpen("payshortage");
    }
}

// The fame comes only with the pay's "ok" (net/PayFame.cpp); the button waits hidden.
void menuclip3::buyExpProc() {
    root.gameEffectSound(6);
    root.purchasePayProc(AppRoot::Purchase::fame, kFameBuyPrice, kFameBuyGain);
}

}  // namespace framelo

/*
 * Lists gallery entries in a column that can be dragged, under four tabs, and draws a tapped entry
 * page by page on a stage. Tabs and rows send their requests through the root, whose lists and
 * page records are then read back here by menuDpClipset and frameloGalleryViewDataShow. While
 * isMove is not 0, the tabs, export and delete do nothing. Two numbers are kept apart:
 * frameloGallerySelectNum is the row tapped last, frameloGalleryViewSn the entry drawn. Leaving
 * through btnX takes off the drag handlers, and the next varInitSet puts them back.
 */
#include "screens/menuclip7.hpp"

#include <algorithm>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "page/NumberText.hpp"
#include "page/render/PageDraw.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

namespace detail {
// The symbol is looked up first, so building a second gallery does not register the class again.
GalleryClasses::GalleryClasses() {
    if (fl::ClipFactory::isRegistered(GalleryToastClip::kSymbol)) return;
    fl::ClipFactory::registerClass<GalleryToastClip>(GalleryToastClip::kSymbol);
}
}  // namespace detail

// Frame 1 holds the toast still until textMessageProc plays it from frame 2 and moves it into
// view; the last frame moves it back to its rest position.
GalleryToastClip::GalleryToastClip() : fl::Clip(kSymbol) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kLastFrame, [this] { setX(kRestX); });
}

namespace {

// An element of a list as the row shows it; a list shorter than the row reads as nothing.
template <class T>
const T* at(const std::vector<T>& list, int r) {
    // r counts from 1, so r 3 reads element 2, and r 0 is refused before the subtraction could
    // wrap. The pointer leads into the list itself, so use it before the list changes.
    return r >= 1 && r <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(r - 1)] : nullptr;
}

std::string textOf(int n) { return std::to_string(n); }

}  // namespace

menuclip7::menuclip7(AppRoot& root) : ScreenClip(root, "menuclip7") {
    addFrameScript(1, [this] { setUp(); });
}

// The cast gives null for a clip of another type, and the callers use the result directly, so the
// stage must have been made as a MakeStageClip.
std::shared_ptr<MakeStageClip> menuclip7::mc_framelogallery() const {
    return std::dynamic_pointer_cast<MakeStageClip>(clip("mc_framelogallery"));
}

// Frame 1, once: the listeners stay for the whole run; the stage and the list show only
// within their frames.
void menuclip7::setUp() {
    stop();
    object("btn_x")->on(fl::EventType::Release, fl::Handler(this, &menuclip7::btnX));
    // Numbers 1 to 4 choose a list and share one handler; 6 and 7 act on the drawn entry, to
    // export and to delete it.
    for (int n = 1; n <= 4; ++n)
        object("mc_submenu" + std::to_string(n))->on(fl::EventType::Press, fl::Handler(this, &menuclip7::mcSubmenuProc, n));
    object("mc_submenu6")->on(fl::EventType::Press, fl::Handler(this, &menuclip7::mcSubmenu6));
    object("mc_submenu7")->on(fl::EventType::Press, fl::Handler(this, &menuclip7::mcSubmenu7));
    object("mc_menuclip.btn_likeclick")->on(fl::EventType::Press, fl::Handler(this, &menuclip7::btnLikeclick));
    // Both arrows share a handler: 1 steps back, 2 steps forward.
    object("btn_framelogalleryviewprev")
        ->on(fl::EventType::Press, fl::Handler(this, &menuclip7::btnFramelogalleryViewprevnextProc, 1));
    object("btn_framelogalleryviewnext")
        ->on(fl::EventType::Press, fl::Handler(this, &menuclip7::btnFramelogalleryViewprevnextProc, 2));
    for (int r = 1; r <= kRows; ++r) {
        const auto dp = row(r);
        dp->on(fl::EventType::Press, fl::Handler(this, &menuclip7::mcDpDownProc, r));
        dp->on(fl::EventType::Release, fl::Handler(this, &menuclip7::mcDpUpProc, r));
    }
    mc_framelogallery()->setMask(object("mc_stagemask"));
    mc_framelogalleryclip()->setMask(object("mc_listmask"));
    viewStateReset();
}

// ---------------------------------------------------------------- the list

void menuclip7::frameloGalleryInitSet() {
    varInitSet();
    if (root.tutorialInfoArray[4] == "0") root.tutoMCOpen(5);
}

// frameloGalleryListSendNum is left out on purpose of this reset: it goes on counting list
// requests across visits.
void menuclip7::viewStateReset() {
    isMove = 0;
    frameloGallerySelectNum = 0;
    frameloGallerySelectTitle.clear();
    frameloGallerySelectName.clear();
    frameloGallerySelectLike = 0;
    frameloGallerySelectIsLike = 0;
    frameloGalleryViewCurrentPage = 1;
    frameloGalleryViewMaxPage = 0;
    frameloGalleryOldYPos = 0;
    currentDpAreaBtnNum = 0;
    isFrameloGalleryViewNum = 0;
    frameloGalleryViewSn = 0;
}

void menuclip7::varInitSet() {
    viewStateReset();
    // Must follow viewStateReset: subMenuSet sets isMove to 1 for its request, and a later reset
    // would clear it.
    subMenuSet(2);
    frameloGalleryClipMoveListerStart();
    mc_menuclip()->setVisible(false);
    object("btn_framelogalleryviewprev")->setVisible(false);
    object("btn_framelogalleryviewnext")->setVisible(false);
    object("mc_framelogalleryinitclip")->setVisible(true);
    loaderStop();
    field("txt_page")->setText("");
}

// With n 0 no tab matches, so the whole row goes dark.
void menuclip7::tabLight(int n) {
    for (int k = 1; k <= 4; ++k) clip("mc_submenu" + std::to_string(k))->gotoAndStop(k == n ? 2 : 1);
}

void menuclip7::subMenuSet(int n) {
    if (n < 1 || n > 4) return;
    // This one is looked up with find and tested, so a screen without it still works.
    if (auto fifth = find("mc_submenu5")) fifth->setVisible(false);
    object("mc_submenu7")->setVisible(false);
    object("mc_submenu6")->setVisible(false);
    tabLight(0);
    mc_menuclip()->setVisible(false);
    object("mc_textclip")->setVisible(true);
    // Rows are emptied before the request. An empty row stands on frame 1, which mcDpUpProc
    // refuses, so a tap during the wait picks nothing from the former list.
    dpAreaReset();
    isMove = 1;
    ++frameloGalleryListSendNum;
    // Set with the request because mcDpUpProc and frameloGalleryViewDataShow later decide by it.
    // Tab 1 is read from the frameloGalleryMyDataLoad lists; tabs 2 to 4 share the
    // frameloGalleryLoad ones.
    root.frameloGalleryTypNum = n;
    if (n == 1) root.nvQuilloryFrameloGalleryMyDataLoad(root.myUid);
    else if (n == 2) root.nvQuilloryFrameloGalleryLoad(root.myUid, 2, 1);
    else if (n == 3) root.nvQuilloryFrameloGalleryLoad(root.myUid, 1, 2);
    else root.nvQuilloryFrameloGalleryLoad(root.myUid, 1, 1);
    tabLight(n);
}

// The click sounds even while the gallery is busy; just the change of tab is held back.
void menuclip7::mcSubmenuProc(int n) {
    root.focus0();
    root.gameEffectSound(2);
    if (isMove == 0) subMenuSet(n);
}

void menuclip7::dpAreaReset() {
    const auto list = mc_framelogalleryclip();
    list->object("mc_selecteffect")->setVisible(false);
    for (int r = 1; r <= kRows; ++r) {
        const auto dp = row(r);
        dp->gotoAndStop(1);
        dp->field("txt_title")->setText("");
        dp->field("txt_name")->setText("");
        dp->field("txt_like")->setText("");
        dp->object("mc_like")->setVisible(false);
    }
    frameloGalleryListRowNum = 0;
}

// Fills the rows from the root's lists, kind 1 being the user's own. n is a wish: it is held to
// the rows there are, and filling stops at the first row with a missing value. With n 3 and two
// titles, two rows are filled and frameloGalleryListRowNum ends at 2.
void menuclip7::menuDpClipset(int kind, int n) {
    dpAreaReset();
    const bool own = kind == 1;
    const int rows = std::clamp(n, 0, kRows);
    for (int r = 1; r <= rows; ++r) {
        const std::string* title = own ? at(root.frameloGalleryMyDataLoadTitle, r) : at(root.frameloGalleryLoadTitle, r);
        const int* like = own ? at(root.frameloGalleryMyDataLoadLike, r) : at(root.frameloGalleryLoadLike, r);
        const std::string* name = own ? nullptr : at(root.frameloGalleryLoadName, r);
        // The own lists carry no names, so a missing name ends the loop just for the other kinds.
        if (!title || !like || (!own && !name)) break;
        const auto dp = row(r);
        // Either frame is above 1, which is how mcDpUpProc knows a filled row.
        dp->gotoAndStop(kind == 2 ? 3 : 2);
        dp->field("txt_title")->setText(*title);
        dp->field("txt_name")->setText(name ? *name : std::string());
        dp->field("txt_like")->setText(textOf(*like));
        dp->object("mc_like")->setVisible(true);
        frameloGalleryListRowNum = r;
    }
    // A shorter list than before may leave the container scrolled past its end.
    const auto list = mc_framelogalleryclip();
    // Taken after the loop, because the area depends on the row count just stored.
    const fl::Rect area = listDragArea();
    list->setY(std::clamp(list->y(), area.y, area.bottom()));
}

// The range of the container's position, not of its content. If the rows are 100 taller than the
// window, y may run from kListTop - 100 to kListTop; if they fit, the height is 0 and the list
// stays put. The zero width keeps a drag vertical.
fl::Rect menuclip7::listDragArea() const {
    const double content = frameloGalleryListRowNum * kRowPitch + kRowInset * 2;
    const double overflow = std::max(0.0, content - kListHeight);
    return fl::Rect{mc_framelogalleryclip()->x(), kListTop - overflow, 0, overflow};
}

// The keys 1 to 3 identify the handlers for frameloGalleryClipRemoveLister, which passes empty
// bodies under the same numbers. Change them in both places together.
void menuclip7::frameloGalleryClipMoveListerStart() {
    const auto list = mc_framelogalleryclip();
    list->on(fl::EventType::Press, fl::Handler::keyed(this, 1, [this](fl::Event&) {
                 const auto l = mc_framelogalleryclip();
                 // mcDpUpProc measures the drag from this position to tell a tap from a scroll.
                 frameloGalleryOldYPos = l->y();
                 l->startDrag(listDragArea());
             }));
    list->on(fl::EventType::Release, fl::Handler::keyed(this, 2, [this](fl::Event&) { mc_framelogalleryclip()->stopDrag(); }));
    // A finger let go outside the list must end the drag too.
    list->on(fl::EventType::ReleaseOutside,
             fl::Handler::keyed(this, 3, [this](fl::Event&) { mc_framelogalleryclip()->stopDrag(); }));
}

void menuclip7::frameloGalleryClipRemoveLister() {
    const auto list = mc_framelogalleryclip();
    list->off(fl::EventType::Press, fl::Handler::keyed(this, 1, [](fl::Event&) {}));
    list->off(fl::EventType::Release, fl::Handler::keyed(this, 2, [](fl::Event&) {}));
    list->off(fl::EventType::ReleaseOutside, fl::Handler::keyed(this, 3, [](fl::Event&) {}));
    // A drag still running has just lost its release handlers, so it is ended here.
    list->stopDrag();
}

void menuclip7::mcDpDownProc(int r) {
    root.focus0();
    currentDpAreaBtnNum = r;
}

// Takes a release as a choice when the list moved less than kTapMoveLimit, the press began on the
// same row and the row is filled. Pressing row 4 and releasing on row 5 does nothing. The entry's
// details are copied into the selection fields, then its data is requested.
void menuclip7::mcDpUpProc(int r) {
    root.focus0();
    const auto dp = row(r);
    const double moved = std::abs(mc_framelogalleryclip()->y() - frameloGalleryOldYPos);
    if (moved >= kTapMoveLimit || r != currentDpAreaBtnNum || dp->currentFrame() < 2) return;
    const bool own = root.frameloGalleryTypNum == 1;
    const int* sn = own ? at(root.frameloGalleryMyDataLoadSn, r) : at(root.frameloGalleryLoadSn, r);
    if (!sn) return;
    root.gameEffectSound(3);
    if (own) {
        frameloGallerySelectNum = *sn;
        // Title and likes are read without a test: the row left frame 1 only after menuDpClipset
        // found both. The lists and the filled rows must therefore change together.
        frameloGallerySelectTitle = *at(root.frameloGalleryMyDataLoadTitle, r);
        // The own lists hold no names, so the user's own name stands in.
        frameloGallerySelectName = root.qlyGameUserName;
        frameloGallerySelectLike = *at(root.frameloGalleryMyDataLoadLike, r);
        frameloGallerySelectIsLike = 0;
    } else {
        frameloGallerySelectNum = *sn;
        frameloGallerySelectTitle = *at(root.frameloGalleryLoadTitle, r);
        frameloGallerySelectName = *at(root.frameloGalleryLoadName, r);
        frameloGallerySelectLike = *at(root.frameloGalleryLoadLike, r);
        // This list may be shorter than the others; a missing mark counts as not liked.
        const int* liked = at(root.frameloGalleryLoadIsLike, r);
        frameloGallerySelectIsLike = liked && *liked == 1 ? 1 : 0;
    }
    const auto list = mc_framelogalleryclip();
    const auto highlight = list->object("mc_selecteffect");
    // The highlight lies in the same container as the rows, so it takes the row's coordinates as
    // they are and scrolls along.
    highlight->setPosition(dp->x(), dp->y());
    highlight->setVisible(true);
    const auto loader = list->clip("mc_loading");
    loader->setY(dp->y());
    loader->setVisible(true);
    loader->gotoAndPlay(2);
    object("btn_framelogalleryviewprev")->setVisible(false);
    object("btn_framelogalleryviewnext")->setVisible(false);
    // A new entry opens at page 1, whatever page the former one was left on.
    frameloGalleryViewCurrentPage = 1;
    frameloGalleryViewDataLoad();
}

void menuclip7::frameloGalleryViewDataLoad() {
    object("mc_textclip")->setVisible(false);
    root.nvQuilloryFrameloGalleryDataInfoLoad(frameloGallerySelectNum);
}

// Rows, stage and drag handlers are cleared before the root is told to change the screen. The
// handlers set in setUp stay on, as it runs once.
void menuclip7::btnX(fl::Event&) {
    root.focus0();
    root.gameEffectSound(5);
    mc_menuclip()->setVisible(false);
    dpAreaReset();
    frameloGalleryStageClear();
    frameloGalleryClipRemoveLister();
    root.menuProc(1);
}

// ---------------------------------------------------------------- the viewer

void menuclip7::loaderStop() {
    const auto loader = mc_framelogalleryclip()->clip("mc_loading");
    loader->gotoAndStop(1);
    loader->setVisible(false);
}

// Draws the entry whose pages the root now holds, starting from a bare stage. Clearing isMove
// comes last, when the panel and the stage agree.
void menuclip7::frameloGalleryViewDataShow() {
    frameloGalleryStageClear();
    object("mc_framelogalleryinitclip")->setVisible(false);
    loaderStop();
    frameloGalleryViewDataProc(root.frameloGalleryTypNum, 1);
    isMove = 0;
}

// The stage and frameloGalleryViewSn keep the entry drawn before; the message hides the details
// panel.
void menuclip7::frameloGalleryViewDataFail() {
    loaderStop();
    textMessageProc("정상적이지 않은 프라멜로입니다!");
}

void menuclip7::frameloGalleryViewDataProc(int tab, int page) {
    const auto panel = mc_menuclip();
    const auto likeButton = panel->object("btn_likeclick");
    const auto likeIcon = panel->clip("mc_likeicon");
    panel->gotoAndStop(tab == 1 ? 1 : 2);
    panel->setVisible(true);
    panel->field("txt_title")->setText(frameloGallerySelectTitle);
    panel->field("txt_name")->setText(frameloGallerySelectName);
    panel->field("txt_like")->setText(textOf(frameloGallerySelectLike));
    // A like is offered for an entry from tabs 2 to 4 that is not yet liked and does not bear the
    // user's own name. The icon's frame 2 records this, and btnLikeclick tests it.
    const bool mayLike =
        tab != 1 && frameloGallerySelectIsLike != 1 && frameloGallerySelectName != root.qlyGameUserName;
    likeButton->setVisible(mayLike);
    likeIcon->gotoAndStop(mayLike ? 2 : 1);
    // The entry drawn now is the one its export credits, its like names and, when it is one
    // of the own list's, its delete removes; an entry still loading or failed changes none.
    frameloGalleryViewSn = frameloGallerySelectNum;
    root.frameloGalleryImageOutputName = frameloGallerySelectName;
    const auto& mine = root.frameloGalleryMyDataLoadSn;
    // The place in the own list, counted from 1: with own numbers 40, 52 and 61, entry 52 gives
    // place 2. On the other tabs the search is skipped, both root values become 0 and the delete
    // button hides.
    const auto it = tab == 1 ? std::find(mine.begin(), mine.end(), frameloGalleryViewSn) : mine.end();
    const bool deletable = it != mine.end();
    root.dataFrameloGalleryMyFrameloNo = deletable ? static_cast<int>(it - mine.begin()) + 1 : 0;
    root.dataFrameloGalleryMyFrameloSelectNum = deletable ? frameloGalleryViewSn : 0;
    object("mc_submenu7")->setVisible(deletable);
    frameloGalleryViewSet(page);
}

// Steps one page back (1) or forward (2); at either end, or for another d, just the click is
// heard. With three pages, going from 1 to 2 shows the back arrow, and going on to 3 hides the
// forward one.
void menuclip7::btnFramelogalleryViewprevnextProc(int d) {
    root.focus0();
    root.gameEffectSound(4);
    const int page = frameloGalleryViewCurrentPage;
    if ((d == 1 && page <= 1) || (d == 2 && page >= frameloGalleryViewMaxPage) || (d != 1 && d != 2)) return;
    frameloGalleryStageClear();
    const auto prev = object("btn_framelogalleryviewprev");
    const auto next = object("btn_framelogalleryviewnext");
    if (d == 1) {
        frameloGalleryViewCurrentPage = page - 1;
        if (frameloGalleryViewCurrentPage == 1) prev->setVisible(false);
        frameloGalleryViewSet(frameloGalleryViewCurrentPage);
    } else {
        prev->setVisible(true);
        frameloGalleryViewCurrentPage = page + 1;
        frameloGalleryViewSet(frameloGalleryViewCurrentPage);
        // Must follow frameloGalleryViewSet, which shows the forward arrow for an entry of several
        // pages, even on its last page.
        if (frameloGalleryViewCurrentPage >= frameloGalleryViewMaxPage) next->setVisible(false);
    }
}

void menuclip7::btnLikeclick() {
    root.focus0();
    root.gameEffectSound(7);
    const auto panel = mc_menuclip();
    if (isFrameloGalleryViewNum != 1 || panel->clip("mc_likeicon")->currentFrame() != 2) return;
    // Hidden before the request goes out, so a second press cannot send the same like again.
    panel->object("btn_likeclick")->setVisible(false);
    // The like goes to the entry drawn, not to a row tapped since whose data is still loading.
    root.nvQuilloryFrameloGalleryLike(root.myUid, frameloGalleryViewSn);
}

// The list's and the rows' counts stay the last list reply's: a list read after the like was
// sent may count it already.
void menuclip7::likeNumPlus(int sn) {
    // Both entry numbers are 0 while nothing is chosen or drawn, so 0 would match them.
    if (sn == 0) return;
    auto& sns = root.frameloGalleryLoadSn;
    for (std::size_t i = 0; i < sns.size(); ++i)
        if (sns[i] == sn && i < root.frameloGalleryLoadIsLike.size()) root.frameloGalleryLoadIsLike[i] = 1;
    // If the same entry was tapped again and is still loading, it will be drawn without a like
    // button.
    if (frameloGallerySelectNum == sn && root.frameloGalleryTypNum != 1) frameloGallerySelectIsLike = 1;
    if (frameloGalleryViewSn != sn) return;
    const auto panel = mc_menuclip();
    const auto like = panel->field("txt_like");
    // The count is raised from the text on the panel: "12" becomes "13".
    like->setText(textOf(static_cast<int>(textToNumber(like->text())) + 1));
    panel->clip("mc_likeicon")->gotoAndStop(1);
}

// Unlike the tabs, this button is silent while the gallery is busy. Without permission the popup
// about it opens in place of the export one.
void menuclip7::mcSubmenu6() {
    root.focus0();
    if (isMove != 0) return;
    root.gameEffectSound(2);
    if (isFrameloGalleryViewNum != 1) return;
    root.messageMCOpen(root.permissionCheck() == 1 ? "framelogalleryoutput" : "permissioncheck");
}

// Reached only through the export button, which shows once an entry has been drawn.
void menuclip7::frameloGalleryImageOutput() {
    if (isFrameloGalleryViewNum != 1 || frameloGalleryViewMaxPage < 1) return;
    isMove = 1;
    // Every save clip is reset, not just those needed, so an entry of two pages carries nothing
    // over from a longer one before it.
    for (int p = 1; p <= kPages; ++p) root.frameloGalleryImageSaveClipReset(p);
    const int pages = std::clamp(frameloGalleryViewMaxPage, 0, kPages);
    // The qualified name calls the root's own method, not this screen's method of the same name.
    for (int p = 1; p <= pages; ++p) root.AppRoot::frameloGalleryViewSet(p);
    root.isImageOutputPageNum = frameloGalleryViewMaxPage;
    root.isImageOutputName = 1;
    // Comes last: the pages are set and the page count and name flag are in the root by now.
    root.frameloGallerySaveDepthProc(root.isImageOutputPageNum);
}

void menuclip7::mcSubmenu7() {
    root.focus0();
    if (isMove != 0) return;
    root.gameEffectSound(2);
    // The entry drawn: a refused delete cleared the selection and leaves it drawn to try again.
    root.dataFrameloGalleryMyFrameloSelectNum = frameloGalleryViewSn;
    root.messageMCOpen("framelogallerymyframelodelete");
}

// The gallery stays busy until the deletion's reply.
void menuclip7::frameloGalleryMyFrameloDeleteProc() {
    isMove = 1;
    // Changes the popup already open, so messageMC must exist when this is called.
    root.messageMC->gotoAndStop("framelogallerymyframelodeleting");
    root.nvQuilloryFrameloGalleryDelete(root.myUid, root.dataFrameloGalleryMyFrameloSelectNum);
}

// Takes the viewer back to having no entry: panel, stage, arrows and export button go, and the
// opening picture returns. With frameloGalleryViewSn at 0, a late like reply for the former entry
// no longer alters the panel.
void menuclip7::frameloGalleryViewEmptySet() {
    object("mc_submenu6")->setVisible(false);
    const auto panel = mc_menuclip();
    panel->field("txt_title")->setText("");
    panel->field("txt_name")->setText("");
    panel->field("txt_like")->setText("");
    panel->setVisible(false);
    object("mc_textclip")->setVisible(true);
    frameloGalleryStageClear();
    object("btn_framelogalleryviewprev")->setVisible(false);
    object("btn_framelogalleryviewnext")->setVisible(false);
    object("mc_framelogalleryinitclip")->setVisible(true);
    frameloGalleryViewSn = 0;
}

void menuclip7::textMessageProc(const std::string& text) {
    mc_menuclip()->setVisible(false);
    const auto toast = clip("mc_message");
    toast->field("txt_message")->setText(text);
    // Starting from frame 2 again gives a message that arrives during another its full time.
    toast->gotoAndPlay(2);
    toast->setX(GalleryToastClip::kShownX);
}

// Numbers outside 1 to kTexts are ignored, so the stage is not asked for a text it lacks.
void menuclip7::textColorProc(int k, double colour) {
    if (k >= 1 && k <= PageData::kTexts) solidTint(*mc_framelogallery()->text(k), colour);
}

void menuclip7::imageTextColorProc(int k, double colour) {
    if (k >= 1 && k <= PageData::kImageTexts) solidTint(*mc_framelogallery()->imageText(k), colour);
}

// ---------------------------------------------------------------- the stage renderer

void menuclip7::frameloGalleryViewSet(int page) {
    if (page < 1 || page > kPages) return;
    const auto stage = mc_framelogallery();
    // The records are indexed by the page number itself, from 1.
    const PageData& record = root.frameloGalleryFramelo[page];
    PageDrawChoices choices;
    choices.restack = true;
    choices.balloon = PageDrawChoices::Balloon::byFrame;
    choices.content = PageDrawChoices::Content::realTextOnly;
    choices.hideInputBg = true;
    choices.imageTexts = filledImageTextCount(record);
    // pageDraw hands the colours back through these two, which tint this screen's own stage.
    choices.textTint = [this](int k, double c) { textColorProc(k, c); };
    choices.imageTextTint = [this](int k, double c) { imageTextColorProc(k, c); };
    pageDraw(*stage, record, choices);
    // With no image text filled, they are put on their empty frame and parked out of use here.
    if (choices.imageTexts == 0) {
        for (int k = 1; k <= PageData::kImageTexts; ++k) {
            const auto text = stage->imageText(k);
            text->gotoAndStop("it0");
            MakeStageClip::park(*text);
        }
    }
    frameloGalleryViewMaxPage = root.frameloGalleryPageNum;
    // Shows the arrow without looking at the page; btnFramelogalleryViewprevnextProc hides it
    // again on the last one.
    if (frameloGalleryViewMaxPage > 1) object("btn_framelogalleryviewnext")->setVisible(true);
    // From here on the like and export handlers accept presses.
    isFrameloGalleryViewNum = 1;
    object("mc_submenu6")->setVisible(true);
    // A single page gets no number; page 2 of 3 reads "2 / 3".
    if (frameloGalleryViewMaxPage > 1)
        field("txt_page")->setText(textOf(page) + " / " + textOf(frameloGalleryViewMaxPage));
}

// The arrows are left as they are, because a page turn clears the stage too; callers that drop the
// entry hide them themselves.
void menuclip7::frameloGalleryStageClear() {
    mc_framelogallery()->pageReset();
    field("txt_page")->setText("");
}

}  // namespace framelo

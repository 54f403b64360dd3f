/*
 * Builds the editor screen and keeps its tabs, panels, palettes, page strip and slot locks in step
 * with the page records held by the root. A script on frame 1 does the set-up a single time: it
 * finds the stage clip and then binds the controls. A press on a main tab goes through
 * mcMakemainmenu, which swaps in a palette, toggles one of the panels 7 to 9, or starts picture
 * output or registration. Showing a palette or a page reads the root's counts and records and
 * turns them into button frames and selection numbers. There is little separate state for the art:
 * the clips' own frames, positions and visibility are read back to decide what is open.
 */
#include "editor/menuclip2.hpp"

#include <algorithm>

#include "app/AppRoot.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/art/Library.hpp"

namespace framelo {

namespace {

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// A state clip of a palette's art by name, at any depth; null while the palette's art does
// not hold it (the palettes bring their own buttons).
std::shared_ptr<fl::Clip> findState(const std::shared_ptr<fl::Clip>& holder, const std::string& name) {
    // A direct child wins over a deeper one of the same name; after that the child clips are
    // searched in order, each to its full depth. A child of that name that is not a Clip is passed
    // over and the search goes on.
    if (!holder) return nullptr;
    if (auto direct = std::dynamic_pointer_cast<fl::Clip>(holder->getChildByName(name))) return direct;
    for (const std::shared_ptr<fl::DisplayObject>& child : holder->children())
        if (auto inner = std::dynamic_pointer_cast<fl::Clip>(child))
            if (auto found = findState(inner, name)) return found;
    return nullptr;
}

// Accepts null so that callers can pass findState's result straight in, whether or not the art now
// shown holds the button.
void stateFrame(const std::shared_ptr<fl::Clip>& clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}

// The palette frame-label prefix of each palette's categories.
constexpr const char* kCategoryPrefix[] = {"", "s", "b", "c", "p", "e", "t"};

}  // namespace

namespace detail {
EditorClasses::EditorClasses() {
    // A second construction does nothing, so the class registered first for this symbol stays.
    if (fl::ClipFactory::isRegistered(PageAddGuideClip::kSymbol)) return;
    fl::ClipFactory::registerClass<PageAddGuideClip>(PageAddGuideClip::kSymbol);
}
}  // namespace detail

PageAddGuideClip::PageAddGuideClip() : fl::Clip(kSymbol) {
    // The guide rests on frame 1. mcMakemainmenuPublic starts it at frame 2, past this stop, and
    // the last frame's script moves it out of view and rewinds it, so no timer or caller has to
    // hide it.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kLastFrame, [this] {
        setX(menuclip2::kGuideHiddenX);
        gotoAndStop(1);
    });
}

menuclip2::menuclip2(AppRoot& root) : ScreenClip(root, "menuclip2") {
    // Replaces the shared screen set-up: the editor's own runs once and binds its controls.
    addFrameScript(1, [this] { setUpScript(); });
}

// ---------------------------------------------------------------- set-up

void menuclip2::setUpScript() {
    // The script belongs to frame 1 and can run again whenever that frame is entered; the flag
    // keeps the controls from being bound a second time.
    stop();
    if (setUpDone_) return;
    setUpDone_ = true;
    stage_ = std::dynamic_pointer_cast<MakeStageClip>(clip("mc_makestage"));
    // A missing stage clip is reported and replaced by a fresh one, so stage_ is not null when the
    // set-up ends. Until then the methods that test stage_ do nothing.
    if (!stage_) {
        fl::art::Library::instance().missing("mc_makestage of menuclip2 as a MakeStageClip");
        stage_ = std::make_shared<MakeStageClip>();
    }
    // The start values are the fields' own initialisers; the controls are bound once.
    bindControls();
    paletteCoreBind();
    paletteDresserBind();
    paletteItemsBind();
}

void menuclip2::bindControls() {
    using fl::EventType;
    object("btn_x")->on(EventType::Press, fl::Handler(this, &menuclip2::btnX));
    for (int n = 1; n <= kMainTabs; ++n) mainTab(n)->on(EventType::Press, fl::Handler(this, &menuclip2::mcMakemainmenu, n));
    // The number is the mode of frameloPageAddProc: 1 adds a copy of the current page, 2 an empty
    // page.
    for (int k = 1; k <= 2; ++k)
        pageAddPanel()->object(numbered("mc_pageadd", k))->on(EventType::Press, fl::Handler(this, &menuclip2::frameloPageAddProc, k));
    // These presses just open a question for resetting the page, deleting the last page or
    // deleting all pages; frameloPageResetProc does the work.
    for (int k = 1; k <= 3; ++k)
        pageResetPanel()->object(numbered("mc_pagereset", k))->on(EventType::Press, fl::Handler(this, &menuclip2::frameloPageResetPopUp, k));
    for (int k = 1; k <= PageModel::kSlots; ++k)
        savePanel()->object(numbered("btn_blank", k))->on(EventType::Press, fl::Handler(this, &menuclip2::mcFrameloSavebtnclipProc, k));
    // Buttons are bound for every possible page, including those not yet made; frameloPageViewProc
    // turns down numbers above frameloPageNum.
    for (int k = 1; k <= PageModel::kPages; ++k)
        pageStrip()->object(numbered("btn_blank", k))->on(EventType::Press, fl::Handler(this, &menuclip2::frameloPageViewProc, k));
}

// ---------------------------------------------------------------- art

std::shared_ptr<MakeStageClip> menuclip2::mc_makestage() const { return stage_; }

std::shared_ptr<fl::Clip> menuclip2::mainTab(int n) const { return clip(numbered("mc_makemainmenu", n)); }

std::shared_ptr<fl::Clip> menuclip2::paletteTabs(int n) const { return clip(numbered("mc_make_submenu", n)); }

std::shared_ptr<fl::Clip> menuclip2::paletteArea(int n) const { return clip(numbered("mc_contentsclip", n)); }

// Visibility is the record of which palette is open; menuAreaSet leaves it true for one palette at
// most.
bool menuclip2::paletteShown(int n) const { return paletteArea(n)->visible(); }

namespace {
// A panel is opened and closed by moving it between two x positions, without a flag of its own.
struct PanelPlace {
    const char* name;
    double shown, hidden;
};
// In the order of tabs 7, 8 and 9, which panelOf relies on.
constexpr PanelPlace kPanels[] = {
    {"mc_framelopageaddbtnclip", menuclip2::kPageAddShownX, menuclip2::kPageAddHiddenX},
    {"mc_framelopageresetbtnclip", menuclip2::kPageResetShownX, menuclip2::kPageResetHiddenX},
    {"mc_framelosavebtnclip", menuclip2::kSaveShownX, menuclip2::kSaveHiddenX},
};
// Tab 7 gives entry 0 and tab 9 entry 2; numbers outside are pulled to the nearest end, so the
// index stays within the table.
const PanelPlace& panelOf(int tab) { return kPanels[std::clamp(tab, 7, 9) - 7]; }
}  // namespace

bool menuclip2::panelOpen(int tab) const {
    // Any x other than the shown place counts as closed, so panels should be moved with the
    // constants in the table and not by offsets.
    const PanelPlace& p = panelOf(tab);
    return clip(p.name)->x() == p.shown;
}

void menuclip2::panelsClose() {
    for (int tab = 7; tab <= 9; ++tab) {
        // A closed panel's tab is left as it is; just the tabs of panels closed here go back to
        // frame 1.
        if (!panelOpen(tab)) continue;
        clip(panelOf(tab).name)->setX(panelOf(tab).hidden);
        mainTab(tab)->gotoAndStop(1);
    }
}

// ---------------------------------------------------------------- tabs and panels

void menuclip2::btnX(fl::Event&) {
    root.focus0();
    root.gameEffectSound(5);
    panelsClose();
    // Without this, the next makeInitSet would load the saved slot again over the editor's pages.
    // The stage listeners come off before the menu takes over, which also ends a drag still going
    // on.
    root.isMyFrameloEditMoveNum = 0;
    removeEventListenerAll();
    root.menuProc(1);
}

void menuclip2::mcMakemainmenu(int n) {
    // Tabs 10 and 11 are left out because their own routines play the sound. Numbers below 1 reach
    // mcMakemainmenuPublic, which rejects them.
    if (n >= 1 && n <= 9) root.gameEffectSound(2);
    if (n >= 1 && n <= kPalettes) mcMakemainmenuProc(n);
    else if (n <= 9) mcMakemainmenuPublic(n);
    else if (n == 10) mcMakemainmenuImageOutput();
    else if (n == 11) mcMakemainmenuFrameloRegister();
}

// Also called by makeInitSet with 2 to open the editor, which is why the press sound is played by
// the caller and not here.
void menuclip2::mcMakemainmenuProc(int n) {
    if (n < 1 || n > kPalettes) return;
    root.focus0();
    for (int k = 1; k <= kPalettes; ++k) mainTab(k)->gotoAndStop(1);
    panelsClose();
    makeTypNum = n;
    // Remembered so that frameloMakeMessageMenuBtnSet can light this palette's tab again after a
    // panel closes.
    mainMenuPrevNum = n;
    menuAreaSet(n);
    mainTab(n)->gotoAndStop(2);
}

void menuclip2::mcMakemainmenuPublic(int n) {
    if (n < 7 || n > 9) return;
    root.focus0();
    for (int k = 7; k <= 9; ++k) mainTab(k)->gotoAndStop(1);
    // The other two panels are closed first, so at most one is open. Pressing 8 with panel 7 open
    // hides 7 and shows 8; pressing 8 again finds it open, hides it and lights the palette's tab.
    for (int k = 7; k <= 9; ++k)
        if (k != n) clip(panelOf(k).name)->setX(panelOf(k).hidden);
    mainTab(n)->gotoAndStop(2);
    const std::shared_ptr<fl::Clip> panel = clip(panelOf(n).name);
    // With all ten pages in use there is nothing to add, so the panel stays away and the guide
    // plays instead.
    if (n == 7 && frameloPageNum >= PageModel::kPages) {
        mainTab(7)->gotoAndStop(1);
        panel->setX(kPageAddHiddenX);
        pageAddGuide()->setX(kGuideShownX);
        pageAddGuide()->gotoAndPlay(2);
        return;
    }
    if (!panelOpen(n)) {
        panel->setX(panelOf(n).shown);
        return;
    }
    panel->setX(panelOf(n).hidden);
    frameloMakeMessageMenuBtnSet();
    mainTab(n)->gotoAndStop(1);
}

void menuclip2::frameloMakeMessageMenuBtnSet() {
    // A number outside the palettes lights nothing.
    if (mainMenuPrevNum >= 1 && mainMenuPrevNum <= kPalettes) mainTab(mainMenuPrevNum)->gotoAndStop(2);
}

// ---------------------------------------------------------------- palettes

void menuclip2::menuAreaSet(int n) {
    if (n < 1 || n > kPalettes) return;
    // Listeners are taken off every palette before the new one gets its own, so hidden palettes do
    // not answer presses and returning to a palette does not add a second set.
    mcMakeSubmenuClipRemoveLister(2);
    mcMakeSubmenuClipRemoveLister(3);
    for (int k = 1; k <= kPalettes; ++k) mcMakeSubAreaClipRemoveLister(k);
    for (int k = 1; k <= kPalettes; ++k) {
        paletteTabs(k)->setVisible(k == n);
        paletteArea(k)->setVisible(k == n);
    }
    // Palettes 1 and 2 have no case in addRemoveStateSet, so the call starts at 3.
    if (n >= 3) addRemoveStateSet(n, currentFrameloPageNum);
    paletteCategoryRestore(n);
    if (n == 2 || n == 3) mcMakeSubmenuClipMoveListerStart(n);
    mcMakeSubAreaClipMoveListerStart(n);
    // A palette's tiles are painted as it is shown, none while the editor is built (and the
    // background tiles follow the catalogue, which the start-up fills after that).
    if (n == 2) backgroundTilesSet();
    else if (n == 3) dresserItemViewSet();
    else itemTilesSet(n);
}

// A palette opens on the category the writer chose (`makeSubTypNum`), whatever page its
// item area was last turned to; the full-set view keeps its frame and lights no tab.
void menuclip2::paletteCategoryRestore(int n) {
    const int k = makeSubTypNum[n];
    // Below 1 there is no chosen category to restore.
    if (k < 1 || k == fullSetViewNum) return;
    stateFrame(findState(paletteTabs(n), numbered("mc_submenu", k)), 2);
    // The label is the palette's prefix and the category number: palette 2 with category 3 goes to
    // "b3".
    paletteArea(n)->gotoAndStop(kCategoryPrefix[n] + std::to_string(k));
    // The marks sit on clips of the area's current frame, so they are set after the area has been
    // turned. The weather buttons below follow the same order.
    if (n == 1) {
        if (k == 1) fullSetItemMenuSet();
        else if (k == 2) charSetItemMenuSet();
    }
    if (n == 2) weatherButtonSet(currentFrameloPageNum);
}

// Differs from paletteCategoryRestore in setting the tabs through submenuTabsSet with the given
// count, and in leaving item marks and weather buttons alone.
void menuclip2::paletteChosenCategorySet(int n, int tabCount) {
    if (n < 1 || n > kPalettes) return;
    const int k = makeSubTypNum[n];
    if (k < 1 || k == fullSetViewNum) return;
    submenuTabsSet(n, k, tabCount);
    paletteArea(n)->gotoAndStop(kCategoryPrefix[n] + std::to_string(k));
}

void menuclip2::addRemoveStateSet(int palette, int p) {
    if (p < 1 || p > PageModel::kPages) return;
    // The clamp just keeps this lookup valid; a palette number without a case below changes no
    // button.
    const std::shared_ptr<fl::Clip> area = paletteArea(std::clamp(palette, 1, kPalettes));
    // Frame 2 marks a button that has nothing left to do. With no pets, add shows frame 1 and
    // remove frame 2; at the limit of pets it is the other way round, and in between both show 1.
    auto set = [&](const char* add, const char* remove, int count, int limit, bool removeToo) {
        stateFrame(findState(area, add), count >= limit ? 2 : 1);
        if (removeToo) stateFrame(findState(area, remove), count <= 0 ? 2 : 1);
    };
    switch (palette) {
    case 3: {
        const int f = area->currentFrame();
        set("mc_charaddclip", "mc_charremoveclip", root.tempCharViewNum[p], PageData::kChars, f == 1 || f == 21);
        break;
    }
    case 4: set("mc_petaddclip", "mc_petremoveclip", root.tempPetViewNum[p], PageData::kPets, true); break;
    case 5: set("mc_effectaddclip", "mc_effectremoveclip", root.tempEffectViewNum[p], PageData::kEffects, true); break;
    case 6:
        // Speech texts and image texts use the same button names, so the area's frame decides
        // whose count and limit apply.
        if (area->currentFrame() == 1) set("mc_textaddclip", "mc_textremoveclip", root.tempTextViewNum[p], PageData::kTexts, true);
        else if (area->currentFrame() == 2)
            set("mc_textaddclip", "mc_textremoveclip", root.tempImageTextViewNum[p], PageData::kImageTexts, true);
        break;
    default: break;
    }
}

void menuclip2::weatherButtonSet(int p) {
    // Does nothing while palette 2 is hidden; paletteCategoryRestore calls it again when that
    // palette opens on a category.
    if (p < 1 || p > PageModel::kPages || !paletteShown(2)) return;
    // The weather is stored as text, and one value serves both buttons, so at most one is lit;
    // anything but "1" or "2" leaves both on frame 1.
    const std::string& w = root.tempFramelo[p].BgNum[BgEntry::weatherNum];
    const std::shared_ptr<fl::Clip> area = paletteArea(2);
    stateFrame(findState(area, "mc_raineffect"), w == "1" ? 2 : 1);
    stateFrame(findState(area, "mc_snoweffect"), w == "2" ? 2 : 1);
}

void menuclip2::menuAreaNumSet(int p) {
    if (p < 1 || p > PageModel::kPages) return;
    const PageData& page = root.tempFramelo[p];
    switch (makeTypNum) {
    case 3:
        addRemoveStateSet(3, p);
        // This is a slot number, not a count: if character 2 alone is present the count is 1, yet
        // 2 is selected. When both are there, 2 wins.
        selectCharNum = framelo::charPresent(page, 2) ? 2 : framelo::charPresent(page, 1) ? 1 : 0;
        break;
    case 4:
        addRemoveStateSet(4, p);
        // For the other kinds the count doubles as the number of the last object, so three pets
        // select pet 3 and an empty page selects 0.
        petNum = selectPetNum = root.tempPetViewNum[p];
        break;
    case 5:
        addRemoveStateSet(5, p);
        effectNum = selectEffectNum = root.tempEffectViewNum[p];
        break;
    case 6: {
        addRemoveStateSet(6, p);
        const int f = paletteArea(6)->currentFrame();
        if (f == 1) textNum = selectTextNum = root.tempTextViewNum[p];
        else if (f == 2) imageTextNum = selectImageTextNum = root.tempImageTextViewNum[p];
        break;
    }
    default: break;
    }
}

void menuclip2::selectionsFromPage(int p) {
    if (p < 1 || p > PageModel::kPages) return;
    const PageData& page = root.tempFramelo[p];
    selectCharNum = framelo::charPresent(page, 2) ? 2 : framelo::charPresent(page, 1) ? 1 : 0;
    // The clamp keeps a count outside the limits from selecting an object that the stage does not
    // have.
    petNum = selectPetNum = std::clamp(root.tempPetViewNum[p], 0, PageData::kPets);
    effectNum = selectEffectNum = std::clamp(root.tempEffectViewNum[p], 0, PageData::kEffects);
    textNum = selectTextNum = std::clamp(root.tempTextViewNum[p], 0, PageData::kTexts);
    imageTextNum = selectImageTextNum = std::clamp(root.tempImageTextViewNum[p], 0, PageData::kImageTexts);
}

void menuclip2::selectionsClear() {
    // Zero means nothing is selected, which is what selectionsFromPage would give for an empty
    // page.
    selectCharNum = 0;
    selectPetNum = petNum = 0;
    selectEffectNum = effectNum = 0;
    selectTextNum = textNum = 0;
    selectImageTextNum = imageTextNum = 0;
}

// ---------------------------------------------------------------- page strip, locks, marks

void menuclip2::frameloPageSet() {
    const std::shared_ptr<fl::Clip> strip = pageStrip();
    // Frame 1 is a page not made, 2 a page that exists, 3 the one shown. Four pages with page 2
    // shown give 2, 3, 2, 2 and then 1 for the rest; the shown page comes last because the loop
    // would overwrite it.
    for (int k = 1; k <= PageModel::kPages; ++k)
        strip->clip(numbered("mc_pagearea", k))->gotoAndStop(k <= frameloPageNum ? 2 : 1);
    if (currentFrameloPageNum >= 1 && currentFrameloPageNum <= PageModel::kPages)
        strip->clip(numbered("mc_pagearea", currentFrameloPageNum))->gotoAndStop(3);
}

// Empty because the start values are the fields' own initialisers; the call in makeInitSet resets
// nothing.
void menuclip2::makeVarInit() {}

void menuclip2::frameloSaveBtnUnlockProcSet() {
    const int level = root.qlyGameLevelNum;
    // One more slot opens at levels 2, 4, 6 and 8. Level 5 opens three, so locks 2 and 3 go to
    // frame 2 and the later ones to 1. Slot 1 has no lock, and mcFrameloSavebtnclipProc reads
    // these frames to decide whether a save may go on.
    const int open = level >= 8 ? 5 : level >= 6 ? 4 : level >= 4 ? 3 : level >= 2 ? 2 : 1;
    for (int k = 2; k <= PageModel::kSlots; ++k) savePanel()->clip(numbered("mc_unlockclip", k))->gotoAndStop(k <= open ? 2 : 1);
}

void menuclip2::fullSetItemMenuSet() {
    const std::shared_ptr<fl::Clip> area = paletteArea(1);
    if (area->currentFrame() != 1) return;
    // The lower of the two counts is used, so a list shorter than the announced number is not read
    // past its end. Items count from 1 and the list from 0.
    const int last = std::min<int>(root.fullSetItemMaxNum, static_cast<int>(root.fullSetItemInfoArray.size()));
    for (int k = 1; k <= last; ++k)
        if (root.fullSetItemInfoArray[static_cast<std::size_t>(k - 1)] == "1") stateFrame(findState(area, numbered("mc_fullsetitem", k)), 2);
}

void menuclip2::charSetItemMenuSet() {
    const std::shared_ptr<fl::Clip> area = paletteArea(1);
    // The character sets are on the area's second frame; on another frame their clips are not the
    // ones shown. Marks are just switched on here, and an item without "1" keeps its frame.
    if (area->currentFrame() != 2) return;
    const int last = std::min<int>(root.charSetItemMaxNum, static_cast<int>(root.charSetItemInfoArray.size()));
    for (int k = 1; k <= last; ++k)
        if (root.charSetItemInfoArray[static_cast<std::size_t>(k - 1)] == "1") stateFrame(findState(area, numbered("mc_charsetitem", k)), 2);
}

}  // namespace framelo

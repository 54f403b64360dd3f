/*
 * Runs the character palette: its category tabs, item buttons and tools, and the dressing of
 * characters on the page being edited. A press records which control was touched, and the release
 * acts only when the shared tap test accepts it. Changes to a character go to the stage clip, then
 * the export clip, then the page record, and a slot counts as taken when that record holds a body
 * other than 0. The chosen category lives in the editor's view fields, while the item buttons are
 * painted from the frame the area shows, through frame scripts, so both must move together.
 */
#include "editor/palette/PaletteDresser.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "page/NumberText.hpp"
#include "page/stage/FrameLabel.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Events.hpp"

namespace framelo {

namespace {

constexpr int kDresser = 3;          // palette number
constexpr int kCharStrip = 2;        // the character strip's entry in the strip fields
constexpr double kAddX = 240, kAddY = 225;

// Parts are numbered from 1 and the table from 0. The index is not checked, so callers must keep k
// within 1 to 12; a 0 would wrap to a huge index.
const CharPartLayers& partOf(int k) { return kCharParts[static_cast<std::size_t>(k - 1)]; }

// Parts 8, 9, 10 and 12 take their labels from the garment rules and fill two layers. An empty
// result sends a part, such as 11, down the single-layer path of stagePartSet.
std::optional<Garment> garmentOf(int k) {
    switch (k) {
        case 8: return Garment::top;
        case 9: return Garment::pants;
        case 10: return Garment::shoes;
        case 12: return Garment::outfit;
        default: return std::nullopt;
    }
}

// Both layers are written even when one of them gets an empty label, so the previous garment
// cannot stay visible on the layer the new one does not use.
void layersSet(fl::Clip& character, const CharPartLayers& part, const GarmentLabels& labels) {
    character.clip(part.lower)->gotoAndStop(labels.lower);
    character.clip(part.upper)->gotoAndStop(labels.upper);
}

// The stage's half of a part write: the body, one layer, or a garment's two layers by the
// garment rules, the same rules the export clip follows.
void stagePartSet(fl::Clip& character, int k, const std::string& v, std::string_view shoeTyp = "0") {
    const CharPartLayers& part = partOf(k);
    // The body has no layer of its own: it is the frame of the character clip itself. That is why
    // k 1 is tested before a layer is looked up by name.
    if (k == 1) character.gotoAndStop(frameLabel(part.prefix, v));
    else if (const auto garment = garmentOf(k)) layersSet(character, part, garmentLabels(*garment, v, shoeTyp));
    else character.clip(part.lower)->gotoAndStop(frameLabel(part.prefix, v));
}

// The art symbol of each part's pictures, for the item buttons.
constexpr std::array<std::string_view, 12> kPartSymbols{
    "StageChar", "CharEyebrow", "CharEyes", "CharMouth", "CharBlush", "CharHairFront",
    "CharHairBack", "CharTop", "CharPants", "CharShoes", "CharAccessory", "CharOutfit"};

// The item counts are facts of the art. The editor binds its palettes before the root's
// start-up fills its copy of the table, so the buttons read this one.
const Catalogue& itemTable() {
    // Filled on the first call and reused afterwards, since the buttons ask for counts on each
    // repaint.
    static const Catalogue table = [] {
        Catalogue c;
        c.catalogueTableSet();
        return c;
    }();
    return table;
}

}  // namespace

// Valid only because this object is the base part of a menuclip2. On a PaletteDresser standing
// alone the cast would be undefined behaviour.
menuclip2& PaletteDresser::editor() { return static_cast<menuclip2&>(*this); }
const menuclip2& PaletteDresser::editor() const { return static_cast<const menuclip2&>(*this); }
AppRoot& PaletteDresser::appRootOf() { return editor().appRoot(); }
const AppRoot& PaletteDresser::appRootOf() const { return editor().appRoot(); }

// ---------------------------------------------------------------- the pieces

std::shared_ptr<fl::Clip> PaletteDresser::dresserArea() { return editor().contentsClip(kDresser); }
std::shared_ptr<fl::Clip> PaletteDresser::dresserStrip() { return editor().makeSubmenuClip(kDresser); }
std::shared_ptr<fl::Clip> PaletteDresser::stageChar(int n) { return editor().mc_makestage()->character(n); }
int PaletteDresser::shownPage() { return editor().currentFrameloPageNum; }

bool PaletteDresser::fullSetViewShown() { return dresserArea()->currentFrame() >= kFullSetFrame; }

// Both views have a body frame, the first of their run. The remove tool uses this to choose
// between taking the whole character away and clearing one part.
bool PaletteDresser::bodyViewShown() {
    const int f = dresserArea()->currentFrame();
    return f == 1 || f == kFullSetFrame;
}

// Turns the frame into a category for either view. With full-set frames starting at 21, frame 27
// gives 27 - 20 = 7, and frame 7 gives 7 as well. Frames between the two runs are held at the last
// category.
int PaletteDresser::shownCategory() {
    const int f = dresserArea()->currentFrame();
    return f >= kFullSetFrame ? f - (kFullSetFrame - 1) : std::clamp(f, 1, kCategories);
}

// Decides how many buttons stay visible. In the full-set view categories 7 and 9 have lists of
// their own, because not each set has such an item: a list of five entries shows five buttons. The
// other categories show one button per set.
int PaletteDresser::shownItemCount() {
    const Catalogue& table = itemTable();
    const int k = shownCategory();
    if (!fullSetViewShown()) return table.objectMaxNum(kDresser, k);
    if (k == 7) return static_cast<int>(table.fullSetItemHairbArray.size());
    if (k == 9) return static_cast<int>(table.fullSetItemPantsArray.size());
    return table.fullSetItemMaxNum;
}

// ---------------------------------------------------------------- binding

void PaletteDresser::paletteDresserBind() {
    const std::shared_ptr<fl::Clip> strip = dresserStrip();
    const std::shared_ptr<fl::Clip> area = dresserArea();
    for (int k = 1; k <= kCategories; ++k) {
        const std::shared_ptr<fl::Clip> tab = strip->clip("mc_submenu" + std::to_string(k));
        tab->on(fl::EventType::Press, fl::Handler(this, &PaletteDresser::mcSubmenuDownProc3, k));
        tab->on(fl::EventType::Release, fl::Handler(this, &PaletteDresser::mcSubmenuProc3, k));
        // A tab's icon is item 1 of its category, fitted into a 19 pixel box. It is set here once
        // and does not change with the view.
        itemPictureSet(*tab, k, 1, {22, 12.5}, 19);
    }
    for (int k = 1; k <= kItemButtons; ++k) {
        const std::shared_ptr<fl::Clip> button = area->clip("btn_blank" + std::to_string(k));
        button->on(fl::EventType::Press, fl::Handler(this, &PaletteDresser::mcSubAreaDownProc3, k));
        button->on(fl::EventType::Release, fl::Handler(this, &PaletteDresser::mcSubAreaProc3, k));
    }
    for (int k = 1; k <= kTools; ++k) {
        const std::shared_ptr<fl::Clip> tool = area->clip("btn_blankt" + std::to_string(k));
        tool->on(fl::EventType::Press, fl::Handler(this, &PaletteDresser::mcSubAreaDownTProc3, k));
        tool->on(fl::EventType::Release, fl::Handler(this, &PaletteDresser::mcSubAreaTProc3, k));
    }
    // Whoever moves the area (the tabs, the full-set switch, the editor reopening the palette,
    // a tutorial), the buttons follow the view it arrives on.
    for (int f = 1; f <= kCategories; ++f) area->addFrameScript(f, [this] { dresserItemViewSet(); });
    // Eleven frames, one fewer than the categories, because the outfits have no full-set view.
    for (int f = kFullSetFrame; f < kFullSetFrame + 11; ++f) area->addFrameScript(f, [this] { dresserItemViewSet(); });
}

// ---------------------------------------------------------------- the category strip

void PaletteDresser::mcSubmenuDownProc3(int k) {
    appRootOf().focus0();
    // The index is the strip's number, not the palette's: this field has two entries, so 3 would
    // fall outside it.
    editor().currentMakeSubmenuBtnNum[kCharStrip] = k;
}

// Switches category and stays in the current view, except for the outfits tab. The tap test comes
// before the sound and the tab change, so a drag of the strip that ends on a tab does nothing.
void PaletteDresser::mcSubmenuProc3(int k) {
    AppRoot& root = appRootOf();
    menuclip2& ed = editor();
    root.focus0();
    if (k < 1 || k > kCategories) return;
    if (!ed.submenuTapOk(kDresser, k)) return;
    if (ed.submenuTab(kDresser, k)->currentFrame() != 1) return;  // the lit tab
    root.gameEffectSound(2);
    ed.submenuTabsSet(kDresser, k, kCategories);
    const std::shared_ptr<fl::Clip> area = dresserArea();
    if (k == kCategories) {
        // The outfits have no full-set view: their tab always leaves it.
        if (ed.makeSubTypNum[kDresser] == PaletteCore::fullSetViewNum) area->clip("mc_fullsetbtnclip")->gotoAndStop(1);
        ed.makeSubTypNum[kDresser] = ed.makeSubTypOldNum[kDresser] = k;
        area->gotoAndStop("c" + std::to_string(k));
        return;
    }
    // In the full-set view makeSubTypNum stays at 1000 and only the old number follows the tab.
    // Tapping tab 5 there leaves 1000 and 5, so switching the view off later lands on "c5".
    if (ed.makeSubTypNum[kDresser] == PaletteCore::fullSetViewNum) {
        ed.makeSubTypOldNum[kDresser] = k;
        area->gotoAndStop("fullset_c" + std::to_string(k));
        // The locks are redone for each category, since the same button can stand for a different
        // set in categories 7 and 9.
        fullSetLockSet(k);
    } else {
        ed.makeSubTypNum[kDresser] = ed.makeSubTypOldNum[kDresser] = k;
        area->gotoAndStop("c" + std::to_string(k));
    }
    charStateSet();
}

// ---------------------------------------------------------------- presses

void PaletteDresser::mcSubAreaDownProc3(int k) {
    appRootOf().focus0();
    editor().subAreaItemPressed(kDresser, k);
}

void PaletteDresser::mcSubAreaDownTProc3(int k) {
    appRootOf().focus0();
    editor().subAreaToolPressed(kDresser, k);
}

// ---------------------------------------------------------------- characters

bool PaletteDresser::charSlotHeld(int n) {
    const int p = shownPage();
    if (p < 1 || p > PageModel::kPages || n < 1 || n > PageData::kChars) return false;
    return textToNumber(appRootOf().tempFramelo[p].charLook(n)[CharLook::bodyNum]) != 0;
}

// Returns the lowest free slot, or 0 when all are taken. On an invalid page charSlotHeld answers
// false, so this returns 1; callers must check the page themselves.
int PaletteDresser::charFreeSlot() {
    for (int n = 1; n <= PageData::kChars; ++n)
        if (!charSlotHeld(n)) return n;
    return 0;
}

// An invalid page counts as holding no characters, which turns add on and remove off.
void PaletteDresser::charStateSet() {
    const int p = shownPage();
    // The remove state exists on the body views only, so only there does it follow the count.
    editor().addRemoveStateClipSet(kindChar, p >= 1 && p <= PageModel::kPages ? appRootOf().tempCharViewNum[p] : 0);
}

// Recounts the page from its record instead of trusting the stored count, and drops a selection
// whose slot is empty. The item and tool releases call it before asking for the acting selection,
// so they start from a count and state clips that match the page.
void PaletteDresser::charPageSync() {
    AppRoot& root = appRootOf();
    menuclip2& ed = editor();
    const int p = shownPage();
    if (p < 1 || p > PageModel::kPages) return;
    int count = 0;
    for (int n = 1; n <= PageData::kChars; ++n) count += charSlotHeld(n) ? 1 : 0;
    root.tempCharViewNum[p] = count;
    if (ed.selectCharNum != 0 && !charSlotHeld(ed.selectCharNum)) ed.selectCharNum = 0;
    charStateSet();
}

// Puts a character with body 1, normal size and no rotation into the lowest free slot and selects
// it. Returns the slot, or 0 when none is free or the page is invalid, in which case nothing has
// been changed.
int PaletteDresser::charAddProc() {
    AppRoot& root = appRootOf();
    menuclip2& ed = editor();
    const int p = shownPage();
    const int n = charFreeSlot();
    if (n == 0 || p < 1 || p > PageModel::kPages) return 0;
    ed.selectCharNum = n;
    root.depthInfoArrayProc(p, depthChar, n);
    const std::shared_ptr<fl::Clip> character = stageChar(n);
    ed.mc_makestage()->addChild(character);
    character->gotoAndStop(frameLabel(partOf(1).prefix, 1));
    character->setPosition(kAddX, kAddY);
    character->setScale(1, 1);
    character->setRotation(0);
    root.drawClipCharSubProc(p, n, 1, 1, 0);
    root.drawClipPositionProc(p, n, 3, kAddX, kAddY);
    root.drawClipScaleProc(p, n, 3, 1, 1);
    root.drawClipRotationProc(p, n, 3, 0);
    // The body must be in the record before charPageSync runs below: that call clears a selection
    // whose recorded body is 0, which would deselect the new character.
    root.tempFrameloCharFrameDataSave(p, n, 1, 1, 0);
    root.tempFrameloCharPosDataSave(p, n, kAddX, kAddY);
    root.tempFrameloCharScaleDataSave(p, n, 1, 1);
    root.tempFrameloCharRotateDataSave(p, n, 0);
    // The count follows the page, so a count left out of step never blocks an add for good.
    charPageSync();
    return n;
}

// Sends each part to its 0 label on the stage only; the caller updates the export clip and the
// record. A part without a lower layer name is the body, so the character clip itself is moved.
void PaletteDresser::charLayersEmpty(fl::Clip& character) {
    for (const CharPartLayers& part : kCharParts) {
        const std::string empty = frameLabel(part.prefix, 0);
        if (part.lower.empty()) character.gotoAndStop(empty);
        else character.clip(part.lower)->gotoAndStop(empty);
        if (!part.upper.empty()) character.clip(part.upper)->gotoAndStop(empty);
    }
}

// Empties the slot in all three places, parks the clip and takes it off the stage. The slot number
// becomes free again, and the other characters keep theirs.
void PaletteDresser::charRemoveProc(int s) {
    AppRoot& root = appRootOf();
    menuclip2& ed = editor();
    const int p = shownPage();
    if (p < 1 || p > PageModel::kPages || !charSlotHeld(s)) return;
    const std::shared_ptr<fl::Clip> character = stageChar(s);
    character->setPosition(MakeStageClip::kParkX, MakeStageClip::kParkY);
    charLayersEmpty(*character);
    for (int part = 1; part <= kCategories; ++part) root.drawClipCharSubProc(p, s, part, 0, 0);
    root.drawClipPositionProc(p, s, 3, MakeStageClip::kParkX, MakeStageClip::kParkY);
    root.drawClipScaleProc(p, s, 3, 1, 1);
    root.drawClipRotationProc(p, s, 3, 0);
    for (int part = 1; part <= kCategories; ++part) root.tempFrameloCharFrameDataSave(p, s, part, 0, 0);
    root.tempFrameloCharPosDataSave(p, s, MakeStageClip::kParkX, MakeStageClip::kParkY);
    root.tempFrameloCharScaleDataSave(p, s, 1, 1);
    root.tempFrameloCharRotateDataSave(p, s, 0);
    root.depthInfoArrayDeleteProc(p, depthChar, s);
    character->removeFromParent();
    ed.selectCharNum = 0;
    // Runs after the record is cleared, so the removed slot no longer counts. The last match wins:
    // with 1 and 3 left, 3 becomes selected; with none left the selection stays 0.
    for (int n = 1; n <= PageData::kChars; ++n)
        if (charSlotHeld(n)) ed.selectCharNum = n;
    charPageSync();
}

// Clears one part and leaves the character in place. Part 1 is refused, because a recorded body of
// 0 would mark the slot as free while the character still stood on the stage.
void PaletteDresser::charPartClearProc(int s, int k) {
    AppRoot& root = appRootOf();
    const int p = shownPage();
    if (k < 2 || k > kCategories || p < 1 || p > PageModel::kPages) return;
    const std::shared_ptr<fl::Clip> character = stageChar(s);
    stagePartSet(*character, k, "0");
    root.drawClipCharSubProc(p, s, k, 0, 0);
    root.tempFrameloCharFrameDataSave(p, s, k, 0, 0);
    if (k == 12) {
        // An outfit's shoes go with it, whatever put them on.
        stagePartSet(*character, 10, "0");
        root.drawClipCharSubProc(p, s, 10, 0, 0);
        root.tempFrameloCharFrameDataSave(p, s, 10, 0, 0);
    }
}

// Removes the outfit before a top or pants go on. With `top` it also blanks the top's upper layer,
// so it must run before the new top is drawn; afterwards it would wipe what that top put there.
void PaletteDresser::charSetTakeOff(int s, bool top) {
    AppRoot& root = appRootOf();
    const int p = shownPage();
    const std::shared_ptr<fl::Clip> character = stageChar(s);
    layersSet(*character, partOf(12), {"set0", "set0"});
    if (top) character->clip(partOf(8).upper)->gotoAndStop(frameLabel(partOf(8).prefix, 0));
    root.drawClipCharSubProc(p, s, 13, 0, 0);
    root.tempFrameloCharFrameDataSave(p, s, 12, 0, 0);
}

// Puts item `number` of part k on character s and handles the garments that exclude each other.
// The caller must pass a slot that holds a character; only the ranges are checked here.
void PaletteDresser::charDressProc(int s, int k, int number, bool fullSetView) {
    AppRoot& root = appRootOf();
    const int p = shownPage();
    if (k < 1 || k > kCategories || p < 1 || p > PageModel::kPages || s < 1 || s > PageData::kChars) return;
    const std::shared_ptr<fl::Clip> character = stageChar(s);
    const std::string v = numberText(number);
    switch (k) {
        case 8: case 9:
            charSetTakeOff(s, k == 8);
            stagePartSet(*character, k, v);
            root.drawClipCharSubProc(p, s, k, number, 0);
            root.tempFrameloCharFrameDataSave(p, s, k, number, 0);
            break;
        case 10: {
            // The shoe type says which numbering the item comes from: 1 the ordinary shoes, 3 the
            // full-set view, and 2, used below, shoes that came with an outfit. It is stored
            // beside the number, since the number alone does not tell them apart.
            const int typ = fullSetView ? 3 : 1;
            stagePartSet(*character, k, v, numberText(typ));
            root.drawClipCharSubProc(p, s, k, number, typ);
            root.tempFrameloCharFrameDataSave(p, s, k, number, typ);
            break;
        }
        case 12:
            // An outfit replaces the top and the pants and brings its own shoes.
            stagePartSet(*character, 8, "0");
            stagePartSet(*character, 9, "0");
            root.drawClipCharSubProc(p, s, 8, 0, 0);
            root.drawClipCharSubProc(p, s, 9, 0, 0);
            root.tempFrameloCharFrameDataSave(p, s, 8, 0, 0);
            root.tempFrameloCharFrameDataSave(p, s, 9, 0, 0);
            stagePartSet(*character, 12, v);
            root.drawClipCharSubProc(p, s, 12, number, 0);
            root.tempFrameloCharFrameDataSave(p, s, 12, number, 0);
            // The shoes take the outfit's own number with type 2. Outfit 4 therefore leaves 4 with
            // type 2 in the record of part 10, replacing the shoes worn before.
            stagePartSet(*character, 10, v, "2");
            root.drawClipCharSubProc(p, s, 12, number, 2);
            root.tempFrameloCharFrameDataSave(p, s, 12, number, 2);
            root.tempFrameloCharFrameDataSave(p, s, 10, number, 2);
            break;
        default:
            stagePartSet(*character, k, v);
            root.drawClipCharSubProc(p, s, k, number, 0);
            root.tempFrameloCharFrameDataSave(p, s, k, number, 0);
            break;
    }
}

// ---------------------------------------------------------------- item buttons

void PaletteDresser::mcSubAreaProc3(int n) {
    AppRoot& root = appRootOf();
    menuclip2& ed = editor();
    root.focus0();
    int k = 0, number = 0;
    const bool fullSet = fullSetViewShown();
    if (!fullSet) {
        k = ed.makeSubTypNum[kDresser];
        if (k < 1 || k > kCategories || n < 1 || n > root.objectMaxNum(kDresser, k)) return;
        number = n;
    } else {
        // makeSubTypNum holds 1000 in this view, so the category comes from the old number.
        k = ed.makeSubTypOldNum[kDresser];
        if (n < 1 || n > root.fullSetItemMaxNum) return;
        const std::shared_ptr<fl::Clip> lock = dresserArea()->clip("mc_fullsetunlock" + std::to_string(n));
        if (lock->visible()) return;
        number = fullSetItemCode(k, n);
        if (number == 0) return;
    }
    if (!ed.subAreaTapOk(kDresser, n)) return;
    root.gameEffectSound(3);
    charPageSync();
    int s = ed.actingSelection(kindChar);
    if (s == 0) {
        // charPageSync has just set this clip from the real count. Frame 1 means another character
        // may be added.
        if (dresserArea()->clip("mc_charaddclip")->currentFrame() != 1) return;
        // The new character takes the tapped item at once; a body item replaces its body 1.
        s = charAddProc();
        if (s == 0) return;
    }
    charDressProc(s, k, number, fullSet);
}

// ---------------------------------------------------------------- tools

void PaletteDresser::mcSubAreaTProc3(int k) {
    AppRoot& root = appRootOf();
    menuclip2& ed = editor();
    root.focus0();
    if (k < 1 || k > kTools || !ed.subAreaToolTapOk(kDresser, k)) return;
    root.gameEffectSound(2);
    charPageSync();
    const std::shared_ptr<fl::Clip> area = dresserArea();
    const int s = ed.actingSelection(kindChar);
    switch (k) {
        case 1:
            if (s == 0) return;
            if (bodyViewShown()) {
                if (area->clip("mc_charremoveclip")->currentFrame() == 1) charRemoveProc(s);
            } else {
                charPartClearProc(s, shownCategory());
            }
            return;
        case 2:
            if (area->clip("mc_charaddclip")->currentFrame() == 1) charAddProc();
            return;
        case 8: {
            const std::shared_ptr<fl::Clip> toggle = area->clip("mc_fullsetbtnclip");
            if (toggle->currentFrame() == 1) {
                const int c = ed.makeSubTypNum[kDresser];
                // This also turns away 1000, so the full-set marker can never be saved as the
                // category to return to.
                if (c < 1 || c >= kCategories) return;  // the outfits have no full-set view
                ed.makeSubTypOldNum[kDresser] = c;
                ed.makeSubTypNum[kDresser] = PaletteCore::fullSetViewNum;
                // Moving the area runs the frame script that repaints the buttons. That script
                // reads the frame, not makeSubTypNum, so the frame alone decides which items
                // appear.
                area->gotoAndStop("fullset_c" + std::to_string(c));
                toggle->gotoAndStop(2);
                fullSetLockSet(c);
            } else {
                ed.makeSubTypNum[kDresser] = ed.makeSubTypOldNum[kDresser];
                area->gotoAndStop("c" + std::to_string(ed.makeSubTypNum[kDresser]));
                toggle->gotoAndStop(1);
            }
            // Called after the frame change, because the area may have just arrived on or left a
            // body view.
            charStateSet();
            return;
        }
        default:
            if (s == 0) return;
            ed.objectToolProc(kindChar, k);
            return;
    }
}

// ---------------------------------------------------------------- full sets

int PaletteDresser::fullSetOfButton(int k, int b) const {
    const AppRoot& root = appRootOf();
    auto fromList = [b](const std::vector<std::string>& list) {
        return b >= 1 && b <= static_cast<int>(list.size()) ? static_cast<int>(textToNumber(list[b - 1])) : 0;
    };
    if (k == 7) return fromList(root.fullSetItemHairbArray);
    if (k == 9) return fromList(root.fullSetItemPantsArray);
    return b >= 1 && b <= root.fullSetItemMaxNum ? b : 0;
}

// Full-set items are numbered above 1000 to keep them apart from ordinary ones: set 5 gives 1005.
// The 0 for a button without a set must stay 0, as the release procedure tests for it.
int PaletteDresser::fullSetItemCode(int k, int b) const {
    const int set = fullSetOfButton(k, b);
    return set == 0 ? 0 : 1000 + set;
}

void PaletteDresser::fullSetLockSet(int k) {
    AppRoot& root = appRootOf();
    const std::shared_ptr<fl::Clip> area = dresserArea();
    for (int b = 1; b <= root.fullSetItemMaxNum; ++b) {
        const int set = fullSetOfButton(k, b);
        const auto& owned = root.fullSetItemInfoArray;
        // Ownership is looked up by set, while the lock clip is named by button. A set beyond the
        // end of the list counts as not owned: with "1" and "0" stored, set 1 is open and sets 2
        // and 3 are locked.
        const bool locked = set != 0 && (set > static_cast<int>(owned.size()) || owned[set - 1] != "1");
        area->clip("mc_fullsetunlock" + std::to_string(b))->setVisible(locked);
    }
}

// ---------------------------------------------------------------- item pictures

void PaletteDresser::itemPictureSet(fl::DisplayObject& holder, int k, int number, fl::Point centre, double box) {
    std::shared_ptr<fl::DisplayObject> picture = holder.getChildByName("mc_itempicture");
    if (!picture) {
        picture = std::make_shared<fl::DisplayObject>();
        picture->setName("mc_itempicture");
        // The picture lies over the button, so it must not take the press meant for it.
        picture->setMouseEnabled(false);
        picture->setMouseChildren(false);
        holder.addChild(picture);
    }
    const std::string v = numberText(number);
    const std::string symbol(kPartSymbols[static_cast<std::size_t>(k - 1)]);
    // An outfit is shown with the shoes it brings, on whichever layer the rules give them.
    const GarmentLabels shoes = garmentLabels(Garment::shoes, v, "2");
    // The rules put shoes on one of two layers and "s0" is the empty label, so an empty lower
    // layer means the shoes are on the upper one.
    const std::string shoesLabel = shoes.lower != "s0" ? shoes.lower : shoes.upper;
    // One clip per part symbol, made the first time the button shows that part.
    auto show = [&](const std::string& name, const std::string& label, int at) {
        auto c = std::dynamic_pointer_cast<fl::Clip>(picture->getChildByName(name));
        if (!c) {
            c = fl::create<fl::Clip>(name);
            c->setName(name);
            picture->addChildAt(c, at);
        }
        c->gotoAndStop(label);
        c->setVisible(true);
    };
    // Clips from earlier categories are kept for reuse, so they are hidden first; otherwise the
    // last category's item would show behind the new one.
    for (const auto& c : picture->children()) c->setVisible(false);
    if (k == 12) show("CharShoes", shoesLabel, 0);
    show(symbol, frameLabel(partOf(k).prefix, v), picture->numChildren());
    picture->setScale(1, 1);
    picture->setPosition(0, 0);
    const fl::Rect b = picture->getBounds(picture.get());
    // Without a drawn area there is nothing to fit, and the division below would be by zero.
    if (b.empty()) return;
    // Fits the picture in the box without distortion and enlarges it at most 1.6 times. In a box
    // of 46, a picture 92 by 40 gives the smallest of 0.5, 1.15 and 1.6, so 0.5.
    const double scale = std::min({box / b.w, box / b.h, 1.6});
    picture->setScale(scale, scale);
    // Bounds need not start at 0, so the scaled middle is subtracted from the centre. With bounds
    // from 0 to 92 at scale 0.5 and centre 28, x becomes 28 - 23 = 5.
    picture->setPosition(centre.x - (b.x + b.w / 2) * scale, centre.y - (b.y + b.h / 2) * scale);
}

// Repaints the buttons for the frame the area stands on. Buttons past the count are hidden and
// keep their old picture, which is replaced when a later view needs them.
void PaletteDresser::dresserItemViewSet() {
    const std::shared_ptr<fl::Clip> area = dresserArea();
    if (!area->visible()) return;  // painted once shown, not while the editor is built
    const bool fullSet = fullSetViewShown();
    const int k = shownCategory();
    const int count = shownItemCount();
    for (int b = 1; b <= kItemButtons; ++b) {
        const std::shared_ptr<fl::Clip> button = area->clip("btn_blank" + std::to_string(b));
        button->setVisible(b <= count);
        if (b <= count) itemPictureSet(*button, k, fullSet ? fullSetItemCode(k, b) : b, {28, 28}, 46);
    }
}

}  // namespace framelo

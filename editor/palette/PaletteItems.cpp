/*
 * Runs the item tiles, category tabs and tool buttons of the set, pet, effect and text palettes
 * (1, 4, 5 and 6). Tabs act on the press; item and tool buttons record the press and act on the
 * release, once the editor accepts the tap. An accepted item goes to the stage clip, then to the
 * export clip through the root's drawClip calls, then to the page record through its tempFramelo
 * saves, so a new kind of change needs all three steps. An item area's current frame decides which
 * view it shows, and frame scripts repaint the tiles on arrival. Nothing responds until
 * paletteItemsBind has run.
 */
#include "editor/palette/PaletteItems.hpp"

#include <array>
#include <string_view>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "page/NumberText.hpp"
#include "page/PageData.hpp"
#include "page/stage/FrameLabel.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Events.hpp"

namespace framelo {

namespace {

// Builds both instance names and frame labels: "btn_blank" with 3 gives "btn_blank3", "p" with 2
// gives "p2".
std::string numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

// A palette item area tells its full-set view by a frame at 21 or later.
constexpr int kFullSetFrame = 21;
// The sets number their items from 1001.
constexpr int kSetBase = 1000;
// Full-set items of pets and effects: category 1000, number 1000 + k.
constexpr int kFullSetCategory = 1000;

// What palettes 4 and 5 differ in.
struct ObjectPalette {
    int kind;                      // DrawKind
    std::string_view stem;         // of the category labels: "p1", "e2"
    std::string_view fullSetLabel; // of the full-set frame
    std::string_view labelPrefix;  // of the stage pictures
    int tabs;
    // Has to match the number of btn_blank buttons that paletteItemsBind hooks up for the palette.
    int tiles;
};

// Any number other than 4 gets the effects' row, so callers pass only 4 or 5. The rows are static,
// so the returned reference stays valid.
const ObjectPalette& objectPalette(int n) {
    static const ObjectPalette pets{kindPet, "p", "fullset_p", labels::pet, 3, 15};
    static const ObjectPalette effects{kindEffect, "e", "fullset_e", labels::effect, 2, 24};
    return n == 4 ? pets : effects;
}

// The full-set pieces' places; every other set shares one.
fl::Point fullSetPlace(int kind, int n) {
    // Here n is the full item number, so 1006 is the sixth set's effect, placed at (338, 68)
    // instead of the shared (338, 303).
    if (kind == kindEffect) return n == 1006 ? fl::Point{338, 68} : fl::Point{338, 303};
    return n == 1012 ? fl::Point{338, 150} : fl::Point{207, 346};
}

// An empty layer name means that the character clip itself carries the label; otherwise the named
// child clip does, and it has to exist because the result is dereferenced unchecked.
void layerSet(fl::Clip& character, std::string_view layer, const std::string& label) {
    if (layer.empty()) character.gotoAndStop(label);
    else character.clip(layer)->gotoAndStop(label);
}

// A whole stored look onto a character clip, every layer set.
void lookSet(fl::Clip& character, std::span<const std::string, CharLook::size> look) {
    // The labels are worked out from the look as a whole, since a layer's picture can depend on
    // more than one entry, as the shoes do on their type.
    for (const CharLayerLabel& l : characterLabels(look)) layerSet(character, l.layer, l.label);
}

// The look of a set's tile: a full set in every part; a character set worn over a plain face.
std::array<std::string, CharLook::size> setTileLook(int tab, int code) {
    // The first twelve entries follow the part numbers 1 to 12 and the last is the shoe type. Tab
    // 1 fills parts 1 to 11 and leaves the outfit "0"; tab 2 leaves top and pants (8 and 9) "0"
    // and puts the set in shoes (10) and outfit (12), just as charSetItemApplyProc dresses a
    // character.
    const std::string n = std::to_string(code);
    if (tab == 1) return {n, n, n, n, n, n, n, n, n, n, n, "0", "3"};
    return {"1", "1", "1", "1", "0", "1", "1", "0", "0", n, "0", n, "4"};
}

}  // namespace

// The downcast is valid only while this object is the base part of a menuclip2; a PaletteItems
// created on its own must not call it.
menuclip2& PaletteItems::editor() { return static_cast<menuclip2&>(*this); }
AppRoot& PaletteItems::appRootOf() { return editor().appRoot(); }

// ---------------------------------------------------------------- binding

void PaletteItems::paletteItemsBind() {
    // Run this once: a second run would register the handlers and frame scripts again.
    menuclip2& ed = editor();
    using fl::EventType;
    using fl::Handler;
    auto tabs = [&](int n, int count, void (PaletteItems::*proc)(int)) {
        for (int k = 1; k <= count; ++k) ed.submenuTab(n, k)->on(EventType::Press, Handler(this, proc, k));
    };
    // The handlers receive offset + k, not the button index alone. With the offset 1000 of palette
    // 1, button 3 reports 1003; the other palettes use 0 and report 3. Press and release get the
    // same number, so the tap test can compare them.
    auto buttons = [&](int n, std::string_view stem, int count, int offset, void (PaletteItems::*down)(int),
                       void (PaletteItems::*up)(int)) {
        const std::shared_ptr<fl::Clip> area = ed.contentsClip(n);
        for (int k = 1; k <= count; ++k) {
            const std::shared_ptr<fl::DisplayObject> b = area->object(numbered(stem, k));
            b->on(EventType::Press, Handler(this, down, offset + k));
            b->on(EventType::Release, Handler(this, up, offset + k));
        }
    };
    tabs(1, 2, &PaletteItems::mcSubmenuProc1);
    buttons(1, "btn_blank", 16, kSetBase, &PaletteItems::mcSubAreaDownProc1, &PaletteItems::mcSubAreaProc1);
    tabs(4, 3, &PaletteItems::mcSubmenuProc4);
    buttons(4, "btn_blank", 15, 0, &PaletteItems::mcSubAreaDownProc4, &PaletteItems::mcSubAreaProc4);
    buttons(4, "btn_blankt", 8, 0, &PaletteItems::mcSubAreaDownTProc4, &PaletteItems::mcSubAreaTProc4);
    tabs(5, 2, &PaletteItems::mcSubmenuProc5);
    buttons(5, "btn_blank", 24, 0, &PaletteItems::mcSubAreaDownProc5, &PaletteItems::mcSubAreaProc5);
    buttons(5, "btn_blankt", 8, 0, &PaletteItems::mcSubAreaDownTProc5, &PaletteItems::mcSubAreaTProc5);
    tabs(6, 2, &PaletteItems::mcSubmenuProc6);
    buttons(6, "btn_blank", 24, 0, &PaletteItems::mcSubAreaDownProc6, &PaletteItems::mcSubAreaProc6);
    // Nine tools here against eight on palettes 4 and 5: 8 and 9 are the two tints, while on the
    // other two palettes 8 switches the full-set view.
    buttons(6, "btn_blankt", 9, 0, &PaletteItems::mcSubAreaDownTProc6, &PaletteItems::mcSubAreaTProc6);

    // Whoever moves an item area (a tab, the full-set switch, the editor showing the palette),
    // its tiles follow the frame it arrives on.
    // A hidden palette's tiles wait: the editor sets them as it shows the palette.
    for (int n : {1, 4, 5, 6}) {
        const std::shared_ptr<fl::Clip> area = ed.contentsClip(n);
        // The script keeps a plain pointer to this object, which therefore has to outlive the
        // area's scripts. The palette number is copied, as the loop variable is gone by the time a
        // script runs.
        for (int f = 1; f <= area->totalFrames(); ++f) area->addFrameScript(f, [this, n] { itemTilesSet(n); });
    }
    // The not-owned notices pop up once and rest again on their empty first frame.
    for (std::string_view name : {"mc_noticetext", "mc_noticetext2"}) {
        const std::shared_ptr<fl::Clip> notice = ed.makeSubmenuClip(1)->clip(name);
        // The script holds a plain pointer because it belongs to the clip itself; a shared pointer
        // would make the clip keep itself alive.
        notice->addFrameScript(notice->totalFrames(), [c = notice.get()] { c->gotoAndStop(1); });
    }
}

// ---------------------------------------------------------------- tiles

void PaletteItems::itemTilesSet(int n) {
    // Repaints one palette's tiles from the frame its area stands on. It reads the frame rather
    // than makeSubTypNum, so it gives the right tiles even when the frame moves before that number
    // is updated.
    menuclip2& ed = editor();
    if (!ed.contentsClip(n)->visible()) return;  // painted once shown, not while the editor is built
    // The tiles are first set while the editor is bound, before the root's table is filled.
    const Catalogue& counts = Catalogue::artTable();
    const std::shared_ptr<fl::Clip> area = ed.contentsClip(n);
    const int frame = area->currentFrame();
    if (n == 4 || n == 5) {
        const ObjectPalette& op = objectPalette(n);
        const bool fullSet = frame >= kFullSetFrame;
        // Outside the full-set view the frame number doubles as the category number, so the
        // category frames have to stay in category order.
        const int count = fullSet ? counts.fullSetItemMaxNum : counts.objectMaxNum(n, frame);
        for (int k = 1; k <= op.tiles; ++k) {
            // In the full-set view tile 3 asks for category 1000, number 1003; on category frame 2
            // the same tile asks for category 2, number 3.
            const std::string code = fullSet ? frameCodeText(kFullSetCategory, kFullSetCategory + k, n == 4)
                                             : frameCodeText(frame, k, n == 4);
            // Tiles past the count are still set, with an empty label, so they do not keep a
            // picture from a longer category.
            ed.itemTileSet(n, k, k <= count ? frameLabel(op.labelPrefix, code) : std::string());
        }
        return;
    }
    if (n == 6) {
        const bool balloons = frame == 1;
        const int count = counts.objectMaxNum(6, balloons ? 1 : 2);
        for (int k = 1; k <= 24; ++k) {
            // One tile holds both a balloon and a word clip, and the frame decides which of them
            // is visible.
            const std::shared_ptr<fl::Clip> tile = area->clip(numbered("btn_blank", k));
            tile->setVisible(k <= count);
            if (k > count) continue;
            const std::shared_ptr<fl::Clip> word = tile->clip("mc_item");
            const std::shared_ptr<fl::Clip> balloon = tile->clip("mc_balloon");
            word->setVisible(!balloons);
            balloon->setVisible(balloons);
            if (balloons) {
                balloon->gotoAndStop(frameLabel(labels::balloon, k));
                // Set after the frame move, so that it applies to the balloon now shown.
                balloon->object("mc_inputbg")->setVisible(false);
            } else {
                word->gotoAndStop(frameLabel(labels::imageText, k));
            }
        }
        return;
    }
    if (n == 1) {
        const int tab = frame == 2 ? 2 : 1;
        // For palette 1 objectMaxNum gives the highest item number, not a count: 1012 leaves 12
        // tiles. mcSubAreaProc1 relies on the same reading when it compares the whole number with
        // it.
        const int count = counts.objectMaxNum(1, tab) - kSetBase;
        for (int k = 1; k <= 16; ++k) {
            const std::shared_ptr<fl::Clip> tile = area->clip(numbered("btn_blank", k));
            tile->setVisible(k <= count);
            if (k <= count) {
                const auto look = setTileLook(tab, kSetBase + k);
                lookSet(*tile->clip("mc_item"), std::span<const std::string, CharLook::size>(look));
            }
        }
    }
}

// ---------------------------------------------------------------- palette 1: the sets

std::shared_ptr<fl::Clip> PaletteItems::setMark(int tab, int k) {
    // The mark's frame carries ownership: frame 2 means that the set can be applied. The two tabs
    // name their marks differently, so the tab passed has to be the one the area shows.
    return editor().contentsClip(1)->clip(numbered(tab == 1 ? "mc_fullsetitem" : "mc_charsetitem", k));
}

void PaletteItems::mcSubmenuProc1(int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    root.focus0();
    root.gameEffectSound(2);
    // A tab clip on frame 2 is the one already open, so pressing it changes nothing. The sound has
    // played by then, unlike on palettes 4 to 6.
    if (k < 1 || k > 2 || ed.submenuTab(1, k)->currentFrame() == 2) return;
    ed.makeSubTypNum[1] = k;
    ed.contentsClip(1)->gotoAndStop(numbered("s", k));
    ed.submenuTabsSet(1, k, 2);
    if (k == 1) ed.fullSetItemMenuSet();
    else ed.charSetItemMenuSet();
}

void PaletteItems::mcSubAreaDownProc1(int number) {
    appRootOf().focus0();
    editor().subAreaItemPressed(1, number);
}

// Takes the item number with its 1000 included, so 1003 is tile 3. An owned set is applied; for
// one not owned a notice plays instead and the page stays untouched.
void PaletteItems::mcSubAreaProc1(int number) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    root.focus0();
    const int tab = ed.makeSubTypNum[1] == 2 ? 2 : 1;
    const int k = number - kSetBase;
    // The range is tested before the mark is looked up, because tiles past the last set have no
    // item to apply.
    if (k < 1 || number > root.objectMaxNum(1, tab)) return;
    if (!ed.subAreaTapOk(1, number)) return;
    if (setMark(tab, k)->currentFrame() == 2) {
        root.gameEffectSound(3);
        if (tab == 1) fullSetItemApplyProc(number);
        else charSetItemApplyProc(number);
        return;
    }
    // Character sets 13 to 15 come from coupons, not from the shop.
    const bool coupon = tab == 2 && k > root.fullSetItemMaxNum;
    // Starts at frame 2, since frame 1 is the notice's empty rest; the script on the last frame
    // sends it back there.
    ed.makeSubmenuClip(1)->clip(coupon ? "mc_noticetext2" : "mc_noticetext")->gotoAndPlay(2);
}

// ---------------------------------------------------------------- characters of the sets

void PaletteItems::characterPartSet(int c, int part, int number, int shoeType) {
    // Dresses one part on all three copies of the character. It applies no rules between parts: a
    // caller that puts on an outfit has to empty top and pants itself, as charSetItemApplyProc
    // does.
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const int p = ed.currentFrameloPageNum;
    fl::Clip& character = *ed.mc_makestage()->character(c);
    // Parts count from 1 and the table from 0, so part 8 is read at index 7. A part of 0 would
    // wrap to a huge index.
    const CharPartLayers& layers = kCharParts[static_cast<std::size_t>(part - 1)];
    const std::string v = std::to_string(number);
    // Both layers are set on each call, so neither keeps a picture of the garment worn before.
    auto garment = [&](Garment g, const std::string& typ) {
        const GarmentLabels labels = garmentLabels(g, v, typ);
        layerSet(character, layers.lower, labels.lower);
        layerSet(character, layers.upper, labels.upper);
    };
    switch (part) {
    case 8: garment(Garment::top, "0"); break;
    case 9: garment(Garment::pants, "0"); break;
    case 10: garment(Garment::shoes, std::to_string(shoeType)); break;
    case 12: garment(Garment::outfit, "0"); break;
    default: layerSet(character, layers.lower, frameLabel(layers.prefix, v)); break;
    }
    // The shoe type is handed on for all parts, though on the stage only part 10 uses it.
    root.drawClipCharSubProc(p, c, part, number, shoeType);
    root.tempFrameloCharFrameDataSave(p, c, part, number, shoeType);
}

// Moves the character and undoes its scaling and turning, so a full set's layout comes out the
// same whatever was done to the character before.
void PaletteItems::characterPlace(int c, double x, double y) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const int p = ed.currentFrameloPageNum;
    fl::Clip& character = *ed.mc_makestage()->character(c);
    character.setPosition(x, y);
    character.setScale(1, 1);
    character.setRotation(0);
    root.drawClipPositionProc(p, c, kindChar, x, y);
    root.drawClipScaleProc(p, c, kindChar, 1, 1);
    root.drawClipRotationProc(p, c, kindChar, 0);
    root.tempFrameloCharPosDataSave(p, c, x, y);
    root.tempFrameloCharScaleDataSave(p, c, 1, 1);
    root.tempFrameloCharRotateDataSave(p, c, 0);
}

void PaletteItems::charSetItemApplyProc(int n) {
    menuclip2& ed = editor();
    int c = ed.actingSelection(kindChar);
    // With none chosen, a new character in the free slot wears it; with two, nobody does.
    if (c == 0) c = ed.charAddProc();
    if (c == 0) return;
    // The set replaces top and pants; its own shoes come with it.
    characterPartSet(c, 8, 0, 0);
    characterPartSet(c, 9, 0, 0);
    // The outfit and shoe type 4 agree with the last entries of setTileLook, so the character
    // wears what the tile shows. Change the two together.
    characterPartSet(c, 12, n, 0);
    characterPartSet(c, 10, n, 4);
}

// ---------------------------------------------------------------- the full-set apply

void PaletteItems::fullSetItemApplyProc(int n) {
    // Applies a set to the whole page in turn: background, character, effect, pet. The later
    // pieces do not depend on the earlier ones, so a kind that cannot be added is skipped and the
    // rest still goes on.
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    // With 12 full sets this lets 1001 to 1012 through.
    if (n <= kSetBase || n > kSetBase + root.fullSetItemMaxNum) return;
    const int p = ed.currentFrameloPageNum;

    ed.mc_makestage()->bg()->gotoAndStop(backgroundLabel(std::to_string(kFullSetCategory), std::to_string(n)));
    root.drawClipFrameProc(p, 0, 2, kFullSetCategory, n);
    // The weather stays as the page has it.
    root.tempFrameloBgDataSave(p, kFullSetCategory, n, 0, textToNumber(root.tempFramelo[p].BgNum[BgEntry::weatherNum]));

    // Without a selection a new character is added. Should that fail too, c stays 0 and only the
    // dressing is skipped, where charSetItemApplyProc would stop altogether.
    int c = ed.actingSelection(kindChar);
    if (c == 0) c = ed.charAddProc();
    if (c != 0) {
        characterPlace(c, 88, 310);
        // Part by part as the dresser's full-set views put them on: the top and the pants
        // take any outfit off, the shoes are a full set's.
        for (int part = 1; part <= 11; ++part) ed.charDressProc(c, part, n, true);
    }
    fullSetObjectApply(kindEffect, n);
    fullSetObjectApply(kindPet, n);
}

// Reuses the selected pet or effect, or adds one, then gives it the set's picture and place with
// scale 1 and no rotation. objectItemApply, by contrast, changes the picture alone.
void PaletteItems::fullSetObjectApply(int kind, int n) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const int p = ed.currentFrameloPageNum;
    int k = ed.actingSelection(kind);
    if (k == 0) {
        // Another palette may have left this kind's add state from another page.
        ed.addRemoveStateClipSet(kind, ed.objectCount(kind));
        if (!ed.stackedAddProc(kind)) return;  // at its maximum: the kind is left alone
        // The add reports only success, so the new object's slot is read back from the selection.
        k = ed.actingSelection(kind);
    }
    const fl::Point place = fullSetPlace(kind, n);
    const std::shared_ptr<fl::Clip> object = kind == kindPet ? ed.mc_makestage()->pet(k) : ed.mc_makestage()->effect(k);
    const bool pet = kind == kindPet;
    // The pet flag goes into the code text as well as the prefix, because pets and effects write
    // their codes differently.
    object->gotoAndStop(frameLabel(pet ? labels::pet : labels::effect, frameCodeText(kFullSetCategory, n, pet)));
    object->setPosition(place.x, place.y);
    object->setScale(1, 1);
    object->setRotation(0);
    root.drawClipPositionProc(p, k, kind, place.x, place.y);
    root.drawClipScaleProc(p, k, kind, 1, 1);
    root.drawClipRotationProc(p, k, kind, 0);
    root.drawClipFrameProc(p, k, kind, kFullSetCategory, n);
    // The drawClip calls take the kind as an argument, but the page record has separate saves for
    // pets and effects.
    if (pet) {
        root.tempFrameloPetPosDataSave(p, k, place.x, place.y);
        root.tempFrameloPetScaleDataSave(p, k, 1, 1);
        root.tempFrameloPetRotateDataSave(p, k, 0);
        root.tempFrameloPetFrameDataSave(p, k, kFullSetCategory, n);
    } else {
        root.tempFrameloEffectPosDataSave(p, k, place.x, place.y);
        root.tempFrameloEffectScaleDataSave(p, k, 1, 1);
        root.tempFrameloEffectRotateDataSave(p, k, 0);
        root.tempFrameloEffectFrameDataSave(p, k, kFullSetCategory, n);
    }
}

// ---------------------------------------------------------------- palettes 4 and 5

void PaletteItems::mcSubmenuProc4(int k) { objectSubmenuProc(4, k); }
// A bound handler carries one number, the button's, so these small forwards supply the palette
// number.
void PaletteItems::mcSubmenuProc5(int k) { objectSubmenuProc(5, k); }
void PaletteItems::mcSubAreaProc4(int k) { objectSubAreaProc(4, k); }
void PaletteItems::mcSubAreaProc5(int k) { objectSubAreaProc(5, k); }
void PaletteItems::mcSubAreaTProc4(int k) { objectSubAreaTProc(4, k); }
void PaletteItems::mcSubAreaTProc5(int k) { objectSubAreaTProc(5, k); }

void PaletteItems::mcSubAreaDownProc4(int k) {
    appRootOf().focus0();
    editor().subAreaItemPressed(4, k);
}
void PaletteItems::mcSubAreaDownProc5(int k) {
    appRootOf().focus0();
    editor().subAreaItemPressed(5, k);
}
// Tool presses are recorded apart from item presses, and the release has to ask the matching test,
// subAreaToolTapOk.
void PaletteItems::mcSubAreaDownTProc4(int k) {
    appRootOf().focus0();
    editor().subAreaToolPressed(4, k);
}
void PaletteItems::mcSubAreaDownTProc5(int k) {
    appRootOf().focus0();
    editor().subAreaToolPressed(5, k);
}

void PaletteItems::objectSubmenuProc(int n, int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const ObjectPalette& op = objectPalette(n);
    root.focus0();
    if (k < 1 || k > op.tabs || ed.submenuTab(n, k)->currentFrame() == 2) return;
    root.gameEffectSound(2);
    const std::shared_ptr<fl::Clip> area = ed.contentsClip(n);
    // fullSetViewSwitch reads its direction from this clip's frame. Left on frame 2, the next tap
    // would try to leave a view that this tab has already closed.
    if (ed.makeSubTypNum[n] == PaletteCore::fullSetViewNum) area->clip("mc_fullsetbtnclip")->gotoAndStop(1);
    ed.makeSubTypNum[n] = k;
    // The remembered category is updated too, so that closing the full-set view later returns to
    // this tab.
    ed.makeSubTypOldNum[n] = k;
    area->gotoAndStop(numbered(op.stem, k));
    ed.submenuTabsSet(n, k, op.tabs);
}

// The same tiles serve two views: below frame 21 tile k is item k of the open category, from 21 on
// it is the piece of full set k.
void PaletteItems::objectSubAreaProc(int n, int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    root.focus0();
    const std::shared_ptr<fl::Clip> area = ed.contentsClip(n);
    if (area->currentFrame() < kFullSetFrame) {
        const int category = ed.makeSubTypNum[n];
        if (k < 1 || k > root.objectMaxNum(n, category) || !ed.subAreaTapOk(n, k)) return;
        root.gameEffectSound(3);
        objectItemApply(n, category, k);
        return;
    }
    if (k < 1 || k > root.fullSetItemMaxNum) return;
    // Despite its name, a visible mc_fullsetunlock means that the set is not owned;
    // fullSetViewSwitch hides it for owned ones. A tap on such a tile is ignored without sound.
    if (area->object(numbered("mc_fullsetunlock", k))->visible() || !ed.subAreaTapOk(n, k)) return;
    root.gameEffectSound(3);
    // Tile 5 becomes category 1000, number 1005.
    objectItemApply(n, kFullSetCategory, kFullSetCategory + k);
}

// Changes only the picture of the selected object, which keeps its place, scale and rotation. With
// none selected one is added first, and if that fails nothing changes.
void PaletteItems::objectItemApply(int n, int category, int number) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const ObjectPalette& op = objectPalette(n);
    const int p = ed.currentFrameloPageNum;
    int k = ed.actingSelection(op.kind);
    if (k == 0) {
        if (!ed.stackedAddProc(op.kind)) return;
        k = ed.actingSelection(op.kind);
    }
    const bool pet = op.kind == kindPet;
    const std::shared_ptr<fl::Clip> object = pet ? ed.mc_makestage()->pet(k) : ed.mc_makestage()->effect(k);
    object->gotoAndStop(frameLabel(op.labelPrefix, frameCodeText(category, number, pet)));
    root.drawClipFrameProc(p, k, op.kind, category, number);
    if (pet) root.tempFrameloPetFrameDataSave(p, k, category, number);
    else root.tempFrameloEffectFrameDataSave(p, k, category, number);
}

void PaletteItems::objectSubAreaTProc(int n, int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    root.focus0();
    if (!ed.subAreaToolTapOk(n, k)) return;
    root.gameEffectSound(2);
    if (k == 8) fullSetViewSwitch(n);
    else ed.objectToolProc(objectPalette(n).kind, k);
}

// Toggles between a category and the full-set view, with the switch clip's frame as the state: 1
// opens the view, 2 closes it.
void PaletteItems::fullSetViewSwitch(int n) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const ObjectPalette& op = objectPalette(n);
    const std::shared_ptr<fl::Clip> area = ed.contentsClip(n);
    const std::shared_ptr<fl::Clip> sw = area->clip("mc_fullsetbtnclip");
    if (sw->currentFrame() == 1) {
        // Saved before it is overwritten, as the way back reads the category from here.
        ed.makeSubTypOldNum[n] = ed.makeSubTypNum[n];
        ed.makeSubTypNum[n] = PaletteCore::fullSetViewNum;
        area->gotoAndStop(std::string(op.fullSetLabel));
        sw->gotoAndStop(2);
        // The overlays are looked up by name on the full-set frame, so they are touched only once
        // the area has arrived there.
        if (area->currentFrame() < kFullSetFrame) return;
        for (int k = 1; k <= root.fullSetItemMaxNum; ++k) {
            const auto& owned = root.fullSetItemInfoArray;
            // Ownership is stored as the text "1", with set k at index k - 1. A list shorter than
            // the number of sets counts the rest as not owned.
            const bool has = static_cast<std::size_t>(k - 1) < owned.size() && owned[k - 1] == "1";
            area->object(numbered("mc_fullsetunlock", k))->setVisible(!has);
        }
        return;
    }
    // With 2 remembered on the pets' palette the area returns to "p2". The number is restored
    // first because the label is built from it.
    ed.makeSubTypNum[n] = ed.makeSubTypOldNum[n];
    area->gotoAndStop(numbered(op.stem, ed.makeSubTypNum[n]));
    sw->gotoAndStop(1);
}

// ---------------------------------------------------------------- palette 6: the texts

namespace {
// The kind the text area shows: its frame 1 the speech texts, frame 2 the image texts.
int textKindShown(const fl::Clip& area) { return area.currentFrame() == 2 ? kindImageText : kindText; }
}  // namespace

void PaletteItems::mcSubmenuProc6(int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    root.focus0();
    if (k < 1 || k > 2 || ed.submenuTab(6, k)->currentFrame() == 2) return;
    root.gameEffectSound(2);
    ed.makeSubTypNum[6] = k;
    const std::shared_ptr<fl::Clip> area = ed.contentsClip(6);
    area->gotoAndStop(numbered("t", k));
    ed.submenuTabsSet(6, k, 2);
    // Read after the frame move, so the add and remove states are those of the kind just opened;
    // both kinds share the same tools.
    const int kind = textKindShown(*area);
    ed.addRemoveStateClipSet(kind, ed.objectCount(kind));
}

void PaletteItems::mcSubAreaDownProc6(int k) {
    appRootOf().focus0();
    editor().subAreaItemPressed(6, k);
}

void PaletteItems::mcSubAreaDownTProc6(int k) {
    appRootOf().focus0();
    editor().subAreaToolPressed(6, k);
}

void PaletteItems::mcSubAreaProc6(int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    root.focus0();
    const int kind = textKindShown(*ed.contentsClip(6));
    // Speech texts and image texts have separate item limits, 1 and 2, the same pair by which
    // itemTilesSet shows its tiles. The tap test comes last, only for a tile that has an item.
    if (k < 1 || k > root.objectMaxNum(6, kind == kindText ? 1 : 2) || !ed.subAreaTapOk(6, k)) return;
    root.gameEffectSound(3);
    if (kind == kindText) speechTextStyleApply(k);
    else imageTextPictureApply(k);
}

void PaletteItems::speechTextStyleApply(int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const int s = ed.actingSelection(kindText);
    if (s == 0) {
        // The chosen style goes along with the add, so the new balloon needs no second change
        // here.
        ed.stackedAddProc(kindText, k);
        return;
    }
    // The balloon changes; the words typed into it stay.
    const int p = ed.currentFrameloPageNum;
    ed.mc_makestage()->text(s)->gotoAndStop(frameLabel(labels::balloon, k));
    root.drawClipFrameProc(p, s, kindText, ed.makeSubTypNum[6], k);
    root.tempFrameloTextTypDataSave(p, s, k);
}

// Works as speechTextStyleApply does, for the lettering pictures: a new one when none is selected,
// otherwise only the selected one's picture changes.
void PaletteItems::imageTextPictureApply(int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const int s = ed.actingSelection(kindImageText);
    if (s == 0) {
        ed.stackedAddProc(kindImageText, k);
        return;
    }
    const int p = ed.currentFrameloPageNum;
    ed.mc_makestage()->imageText(s)->gotoAndStop(frameLabel(labels::imageText, k));
    root.drawClipFrameProc(p, s, kindImageText, ed.makeSubTypNum7, k);
    root.tempFrameloImageTextFrameDataSave(p, s, k);
}

void PaletteItems::mcSubAreaTProc6(int k) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    root.focus0();
    if (!ed.subAreaToolTapOk(6, k)) return;
    const int kind = textKindShown(*ed.contentsClip(6));
    // The lettering tools work silently.
    if (kind == kindText) root.gameEffectSound(2);
    // Tool 8 gives colour code 1 and tool 9 code 2; the remaining tools are shared with the other
    // kinds of object.
    if (k == 8 || k == 9) textTintProc(k == 9 ? 2 : 1);
    else ed.objectToolProc(kind, k);
}

// Tints the selected text of the kind shown and does nothing without a selection; unlike a tile
// tap, it does not add a text.
void PaletteItems::textTintProc(int code) {
    menuclip2& ed = editor();
    AppRoot& root = appRootOf();
    const int p = ed.currentFrameloPageNum;
    if (textKindShown(*ed.contentsClip(6)) == kindText) {
        const int s = ed.actingSelection(kindText);
        if (s == 0) return;
        ed.textColorSet(s, code);
        // The third argument tells the export clip which kind of text is meant: 1 for speech, 2
        // for image texts. The two kinds number their slots separately, so the slot alone would
        // not do.
        root.drawClipColorProc(p, s, 1, code);
        root.tempFrameloTextColorDataSave(p, s, code);
        return;
    }
    const int s = ed.actingSelection(kindImageText);
    if (s == 0) return;
    ed.imageTextColorSet(s, code);
    root.drawClipColorProc(p, s, 2, code);
    root.tempFrameloImageTextColorDataSave(p, s, code);
}

}  // namespace framelo

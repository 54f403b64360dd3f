// Palette 2, the backgrounds: the category strip, the pictures, the weather tools and the
// full-set view; and the binding of its handler families.

#include <string>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "editor/palette/PaletteCore.hpp"
#include "page/NumberText.hpp"
#include "page/stage/FrameLabel.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Events.hpp"

namespace framelo {

namespace {

constexpr int kPalette = 2;
// The bounds of the handler families: the loops in paletteCoreBind and the range tests of the
// release handlers use the same numbers, so a change here needs matching clips in the art.
constexpr int kTabs = 15;
constexpr int kItems = 17;
constexpr int kTools = 4;
constexpr int kFullSetFrame = 21;
// Frames below this show a category; the full-set view stands on frame 21.
constexpr int kCategoryFramesEnd = 20;

std::string label(int category, int number) { return backgroundLabel(numberText(category), numberText(number)); }

}  // namespace

// Notes only which tab the press began on; the release handler compares it. Slot 1 is palette 2,
// since the strip arrays are indexed by palette number minus one.
void PaletteCore::mcSubmenuDownProc2(int k) {
    appRootOf().focus0();
    currentMakeSubmenuBtnNum[1] = k;
}

void PaletteCore::mcSubmenuProc2(int k) {
    AppRoot& root = appRootOf();
    root.focus0();
    // A tab already on its lit frame ignores the tap, so a category is not loaded twice. The range
    // test comes first because the tab is looked up by its number.
    if (k < 1 || k > kTabs || !submenuTapOk(kPalette, k) || submenuTab(kPalette, k)->currentFrame() != 1) return;
    root.gameEffectSound(2);
    submenuTabsSet(kPalette, 0, kTabs);
    // Choosing a tab also leaves the full-set view, so its switch button goes back to its off
    // frame; otherwise the next press on it would be taken as a request to leave.
    if (makeSubTypNum[kPalette] == fullSetViewNum) contentsClip(kPalette)->clip("mc_fullsetbtnclip")->gotoAndStop(1);
    makeSubTypNum[kPalette] = k;
    // The old category is kept equal to the chosen one, so that the full-set switch comes back
    // here.
    makeSubTypOldNum[kPalette] = k;
    // Arriving on the frame runs its script from paletteCoreBind, which refills the tiles; no
    // direct call is needed.
    contentsClip(kPalette)->gotoAndStop(frameLabel("b", k));
    submenuTab(kPalette, k)->gotoAndStop(2);
}

void PaletteCore::mcSubAreaDownProc2(int k) {
    appRootOf().focus0();
    subAreaItemPressed(kPalette, k);
}

void PaletteCore::mcSubAreaDownTProc2(int k) {
    appRootOf().focus0();
    subAreaToolPressed(kPalette, k);
}

// The frame the area stands on, not the stored category, decides what a tile means: a picture of
// the current category or a full-set background.
void PaletteCore::mcSubAreaProc2(int k) {
    AppRoot& root = appRootOf();
    root.focus0();
    const std::shared_ptr<fl::Clip> area = contentsClip(kPalette);
    if (area->currentFrame() < kCategoryFramesEnd) {
        const int category = makeSubTypNum[kPalette];
        if (k < 1 || k > root.objectMaxNum(kPalette, category) || !subAreaTapOk(kPalette, k)) return;
        root.gameEffectSound(3);
        backgroundSet(category, k);
        return;
    }
    if (k < 1 || k > root.fullSetItemMaxNum) return;
    // A visible lock blocks the tap. fullSetLocksSet shows it for sets that are not owned; a lock
    // clip that is absent blocks nothing.
    const std::shared_ptr<fl::DisplayObject> lock = area->getChildByName("mc_fullsetunlock" + std::to_string(k));
    if ((lock && lock->visible()) || !subAreaTapOk(kPalette, k)) return;
    root.gameEffectSound(3);
    // Full-set backgrounds are numbered from fullSetViewNum upwards, so tile 3 is number
    // fullSetViewNum + 3; backgroundTilesSet builds the tile labels by the same sum.
    backgroundSet(fullSetViewNum, fullSetViewNum + k);
}

// Sets a background in three places that must agree: the stage, page p of the draw clip, and the
// page's record. Category 0 with number 0 means no background, which is how the first tool clears
// it.
void PaletteCore::backgroundSet(int category, int number) {
    AppRoot& root = appRootOf();
    const int p = editor().currentFrameloPageNum;
    editor().mc_makestage()->bg()->gotoAndStop(number == 0 ? label(0, 0) : label(category, number));
    root.drawClipFrameProc(p, 0, 2, category, number);
    // Mode 0 stores the picture alone: the weather stays.
    root.tempFrameloBgDataSave(p, category, number, 0, 0);
}

void PaletteCore::mcSubAreaTProc2(int k) {
    AppRoot& root = appRootOf();
    root.focus0();
    if (k < 1 || k > kTools || !subAreaToolTapOk(kPalette, k)) return;
    root.gameEffectSound(2);
    switch (k) {
    case 1: backgroundSet(0, 0); break;
    case 2: weatherToolProc(1); break;
    case 3: weatherToolProc(2); break;
    default: fullSetViewSwitchProc(kPalette, "fullset"); break;
    }
}

// Rain (1) or snow (2), as the weather layer of the stage shows it: the same weather again
// clears it; the other one is cleared first, in all three places, and then this one set.
void PaletteCore::weatherToolProc(int weather) {
    // Example: with snow on the stage, a tap on rain gives shown 2 and other 2, so snow is cleared
    // and rain set. With rain already there, shown equals weather and the first branch clears it.
    AppRoot& root = appRootOf();
    const int p = editor().currentFrameloPageNum;
    const std::shared_ptr<fl::Clip> layer = editor().mc_makestage()->weather();
    // The state is read from the stage layer itself: frame 1 is no weather, the rain label is 1,
    // and whatever else it shows counts as snow.
    const int shown = layer->currentFrame() == 1 ? 0 : (layer->currentLabel() == labels::rain ? 1 : 2);
    const int other = 3 - weather;
    const std::string_view own = weather == 1 ? labels::rain : labels::snow;
    if (shown == weather) {
        layer->gotoAndStop(1);
        root.drawClipFrameProc(p, weather, 2, 0, 0);
        root.tempFrameloBgDataSave(p, 0, 0, weather, 0);
        weatherEffectSet(0);
        return;
    }
    // The stage has one weather layer, so this jump replaces the other weather there; the draw
    // clip and the record hold rain and snow separately and need the explicit clearing below.
    layer->gotoAndStop(std::string(own));
    if (shown == other) root.drawClipFrameProc(p, other, 2, 0, 0);
    root.drawClipFrameProc(p, weather, 2, 0, weather);
    if (shown == other) root.tempFrameloBgDataSave(p, 0, 0, other, 0);
    root.tempFrameloBgDataSave(p, 0, 0, weather, weather);
    weatherEffectSet(weather);
}

// Sets both indicators on each call, so they can never be lit together; 0 turns both off. Only the
// palette's own display changes here.
void PaletteCore::weatherEffectSet(int weather) {
    const std::shared_ptr<fl::Clip> area = contentsClip(kPalette);
    area->clip("mc_raineffect")->gotoAndStop(weather == 1 ? 2 : 1);
    area->clip("mc_snoweffect")->gotoAndStop(weather == 2 ? 2 : 1);
}

void PaletteCore::fullSetViewSwitchProc(int n, const std::string& viewLabel) {
    static constexpr std::string_view prefixes[] = {"", "s", "b", "c", "p", "e", "t"};
    // The table is indexed by palette number, hence the blank first entry; only palettes 2 to 5
    // may switch views.
    if (n < 2 || n > 5) return;
    const std::shared_ptr<fl::Clip> area = contentsClip(n);
    const std::shared_ptr<fl::Clip> fullSet = area->clip("mc_fullsetbtnclip");
    if (fullSet->currentFrame() == 1) {
        // The category must be saved before it is overwritten, as it is the only way back: from
        // category 3 of palette 2, leaving the view goes to the frame labelled from "b" and 3.
        makeSubTypOldNum[n] = makeSubTypNum[n];
        makeSubTypNum[n] = fullSetViewNum;
        area->gotoAndStop(viewLabel);
        fullSet->gotoAndStop(2);
        // The locks are set only once the area has really arrived at the full-set frame, because
        // they are looked up by name on the area.
        if (area->currentFrame() >= kFullSetFrame) fullSetLocksSet(n);
    } else {
        makeSubTypNum[n] = makeSubTypOldNum[n];
        area->gotoAndStop(frameLabel(prefixes[n], makeSubTypNum[n]));
        fullSet->gotoAndStop(1);
    }
}

void PaletteCore::fullSetLocksSet(int n) {
    const AppRoot& root = appRootOf();
    const std::shared_ptr<fl::Clip> area = contentsClip(n);
    for (int k = 1; k <= root.fullSetItemMaxNum; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // Set k is entry k - 1. An array that is too short, or a value other than "1", counts as
        // not owned, so the lock shows.
        const bool owned = i < root.fullSetItemInfoArray.size() && root.fullSetItemInfoArray[i] == "1";
        area->clip("mc_fullsetunlock" + std::to_string(k))->setVisible(!owned);
    }
}

void PaletteCore::backgroundTilesSet() {
    const AppRoot& root = appRootOf();
    // On category frames the frame number is also the category number. Tiles beyond the category's
    // count keep an empty label, which hides them: with 12 pictures, tiles 13 to 17 disappear.
    const int frame = contentsClip(kPalette)->currentFrame();
    for (int k = 1; k <= kItems; ++k) {
        std::string tile;
        if (frame < kCategoryFramesEnd) {
            if (k <= root.objectMaxNum(kPalette, frame)) tile = label(frame, k);
        } else if (k <= root.fullSetItemMaxNum) {
            tile = label(fullSetViewNum, fullSetViewNum + k);
        }
        itemTileSet(kPalette, k, tile);
    }
}

// Each button gets a press handler that notes its number and a release handler that acts only if
// the tap test agrees, so the two must be bound together with the same k.
void PaletteCore::paletteCoreBind() {
    for (int k = 1; k <= kTabs; ++k) {
        const std::shared_ptr<fl::Clip> tab = submenuTab(kPalette, k);
        tab->on(fl::EventType::Press, fl::Handler(this, &PaletteCore::mcSubmenuDownProc2, k));
        tab->on(fl::EventType::Release, fl::Handler(this, &PaletteCore::mcSubmenuProc2, k));
    }
    const std::shared_ptr<fl::Clip> area = contentsClip(kPalette);
    for (int k = 1; k <= kItems; ++k) {
        const std::shared_ptr<fl::Clip> item = area->clip("btn_blank" + std::to_string(k));
        item->on(fl::EventType::Press, fl::Handler(this, &PaletteCore::mcSubAreaDownProc2, k));
        item->on(fl::EventType::Release, fl::Handler(this, &PaletteCore::mcSubAreaProc2, k));
    }
    for (int k = 1; k <= kTools; ++k) {
        const std::shared_ptr<fl::Clip> tool = area->clip("btn_blankt" + std::to_string(k));
        tool->on(fl::EventType::Press, fl::Handler(this, &PaletteCore::mcSubAreaDownTProc2, k));
        tool->on(fl::EventType::Release, fl::Handler(this, &PaletteCore::mcSubAreaTProc2, k));
    }
    // Whoever moves the area (a tab, the full-set switch, the editor showing the palette),
    // its tiles show the pictures of the frame it arrives on.
    for (int frame = 1; frame <= kTabs; ++frame) area->addFrameScript(frame, [this] { backgroundTilesSet(); });
    area->addFrameScript(kFullSetFrame, [this] { backgroundTilesSet(); });
    // Fills the tiles for the frame the area already stands on, without waiting for a move to run
    // a script.
    backgroundTilesSet();
}

}  // namespace framelo

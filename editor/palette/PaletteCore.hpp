#pragma once
// What the six palettes of the editor share: their view state, the drag-scrolled item areas
// and category strips, the tap test, the tools that act on stage objects, and palette 2 (the
// backgrounds). A base of menuclip2, so its operations are the editor's own.
//
// How a palette uses it:
// - its item and tool press procedures call subAreaItemPressed(n, k) / subAreaToolPressed(n, k);
// - its release procedures start with focus0 and act only when subAreaTapOk(n, k) (items) or
//   subAreaToolTapOk(n, k) (tools) holds; the strips' tabs use submenuTapOk(n, k);
// - tools 1 to 7 of palettes 3 to 6 are objectToolProc(kind, tool) after the palette's sound;
// - a tap on an item with nothing of its kind selected first calls stackedAddProc(kind);
// - item tiles show what they place through itemTileSet (see assets/art/palette_kit.json).

#include <memory>
#include <string>

#include "app/SharedState.hpp"

namespace fl {
class Clip;
class DisplayObject;
struct Event;
}  // namespace fl

namespace framelo {

class AppRoot;
class MakeStageClip;
class menuclip2;

// Object kinds as the export clip numbers them (DrawKind).
enum ObjectKind : int { kindChar = 3, kindPet = 4, kindEffect = 5, kindText = 6, kindImageText = 7 };

// Tools 1 to 7 of the object palettes.
enum ObjectTool : int {
    toolRemove = 1,
    toolAdd = 2,
    toolMirror = 3,
    toolEnlarge = 4,
    toolShrink = 5,
    toolRotatePlus = 6,
    toolRotateMinus = 7,
};

class PaletteCore {
public:
    static constexpr double tapMoveLimitNum = 6;
    // Where the item areas and the two category strips may be dragged.
    static constexpr double subAreaTopY = 429, subAreaBottomY = 580;
    static constexpr double submenuY = 530;
    static constexpr double submenu2LeftX = -230, submenu3LeftX = -90;
    static constexpr int fullSetViewNum = 1000;  // makeSubTypNum of a palette in its full-set view

    PaletteCore();

    // ---- view state, by palette n (1 to 6; strips: 1 the background strip, 2 the character
    // strip). Set once when the editor is built and kept for the whole run.
    Numbered<int, 6> makeSubTypNum{};     // chosen category; 1000 the full-set view
    Numbered<int, 6> makeSubTypOldNum{};  // the category to return to from the full-set view
    Numbered<double, 6> mcMakeSubAreaOldYPos{};  // item area n's y at its last press
    Numbered<int, 6> currentMakeSubAreaBtnNum{};  // item or tool last pressed (palette 1: 1000 + k)
    Numbered<double, 2> mcMakeSubmenuOldYPos{};   // the strip's x at its last press
    Numbered<int, 2> currentMakeSubmenuBtnNum{};  // tab last pressed on the strip

    // ---- the drag-scroll listeners that the editor's menuAreaSet removes and starts: item
    // area n (1 to 6), category strip n (2 or 3). Starting again adds nothing; removing absent
    // ones is harmless.
    void mcMakeSubAreaClipMoveListerStart(int n);
    void mcMakeSubAreaClipRemoveLister(int n);
    void mcMakeSubmenuClipMoveListerStart(int n);
    void mcMakeSubmenuClipRemoveLister(int n);
    // The drag handlers themselves: a press starts the drag and records the position, a
    // release (over the clip or outside it) ends it.
    void mcMakeSubAreaClipOnStartCollection(fl::Event& event, int n);
    void mcMakeSubAreaClipOnStopCollection(int n);
    void mcMakeSubmenuClipOnStartCollection(fl::Event& event, int n);
    void mcMakeSubmenuClipOnStopCollection(int n);

    // ---- the tap test. The press procedures record the control; a release acts only when
    // the clip moved less than 6 pixels along its axis since the press and the released
    // control is the one pressed (an item is never a tool, and a press on empty space records
    // no control at all).
    void subAreaItemPressed(int n, int k);
    void subAreaToolPressed(int n, int k);
    bool subAreaTapOk(int n, int k) const;      // item k of palette n
    bool subAreaToolTapOk(int n, int k) const;  // tool k of palette n
    bool submenuTapOk(int n, int k) const;      // tab k of strip n (palette 2 or 3)

    // ---- palette clips on the editor screen.
    std::shared_ptr<fl::Clip> makeSubmenuClip(int n) const;  // mc_make_submenu<n>
    std::shared_ptr<fl::Clip> contentsClip(int n) const;     // mc_contentsclip<n>
    std::shared_ptr<fl::Clip> submenuTab(int n, int k) const;  // mc_submenu<k> of palette n
    // All tabs of palette n unlit (frame 1), then tab k lit (none for k 0).
    void submenuTabsSet(int n, int k, int tabCount);
    // Item tile k of palette n shows the item picture `label` ("b3_2", "p203"), drawn by the
    // tile's own mc_item symbol; an empty label hides the tile, which then takes no touch.
    void itemTileSet(int n, int k, const std::string& label);
    // The picture item tile k of palette n shows; null while the tile is hidden or unset.
    std::shared_ptr<fl::Clip> itemTilePicture(int n, int k) const;

    // ---- object tools (palettes 3 to 6). The palette plays its sound first; a tool that is
    // not enabled does nothing. Every change goes to the stage object, then to the shown
    // page's copy in the export clip, then to the page record. Returns whether it acted.
    bool objectToolProc(int kind, int tool);
    // The stacked add of a pet, effect, speech text or image text (characters take a free
    // slot and are the dresser's): the new object on top, selected, with its default look;
    // `style` is a speech text's balloon style or an image text's picture.
    bool stackedAddProc(int kind, int style = 1);
    // The stacked removal: takes the top slot, whatever is selected.
    bool stackedRemoveProc(int kind);
    // The add and remove state clips of a kind from a count: 0 add on, remove off; at the
    // kind's maximum add off, remove on; otherwise both on.
    void addRemoveStateClipSet(int kind, int count);
    // The kind's page count on the shown page, its maximum, selection and stack top.
    int objectCount(int kind) const;
    int objectMaxNum(int kind) const;
    int* objectSelection(int kind);
    int* objectStackTop(int kind);
    // The selection every tool, tap and tint acts on: a present object of the shown page, else
    // 0. A selection left from another page would write into an empty slot.
    int actingSelection(int kind);

    // Solid tints of the editing stage's speech text k / image text k, and of page p's in the
    // editor's export clip: colour 2 white, any other black.
    void textColorSet(int k, double colour);
    void imageTextColorSet(int k, double colour);
    void textColorSet2(int p, int k, double colour);
    void imageTextColorSet2(int p, int k, double colour);

    // ---- the full-set view of palettes 2 to 5 (tool 4 of palette 2, tool 8 of the others).
    // With the switch off: keeps the category to return to, goes to `viewLabel` and, on a
    // full-set frame (21 or later), shows the lock of every set not owned; with it on: back
    // to the category. Only entering sets the locks.
    void fullSetViewSwitchProc(int n, const std::string& viewLabel);
    // The locks mc_fullsetunlock1-12 of area n: shown while the set is not owned.
    void fullSetLocksSet(int n);

    // ---- palette 2, the backgrounds.
    void mcSubmenuDownProc2(int k);  // press on strip tab k
    void mcSubmenuProc2(int k);      // release on it
    void mcSubAreaDownProc2(int k);  // press on item k
    void mcSubAreaProc2(int k);      // release on it
    void mcSubAreaDownTProc2(int k);  // press on tool k
    void mcSubAreaTProc2(int k);      // release on it: 1 no background, 2 rain, 3 snow, 4 full-set view
    // The weather buttons from a weatherNum: 1 rain lit, 2 snow lit, otherwise neither.
    void weatherEffectSet(int weather);
    // The item tiles of the frame the background area shows.
    void backgroundTilesSet();

    // Puts on palette 2's handler families and what all palettes share; the editor's set-up
    // runs it once.
    void paletteCoreBind();

protected:
    menuclip2& editor();
    const menuclip2& editor() const;
    AppRoot& appRootOf();
    const AppRoot& appRootOf() const;

private:
    enum class Pressed { none, item, tool };
    // What the last press on item area n landed on, beside its number.
    Numbered<Pressed, 6> subAreaPressed_{};

    bool subAreaMovedLittle(int n) const;
    std::shared_ptr<fl::Clip> stageObject(int kind, int k) const;
    std::shared_ptr<fl::Clip> stateClip(int kind, bool add) const;
    bool stateClipOn(int kind, bool add) const;
    bool scaleToolProc(int kind, int tool);
    bool rotateToolProc(int kind, int degrees);
    void recordScale(int kind, int k, double scaleX, double scaleY);
    void recordRotation(int kind, int k, double rotation);
    void backgroundSet(int category, int number);
    void weatherToolProc(int weather);
};

}  // namespace framelo

#pragma once
// Palette 3, the character dresser: its category strip, the character tools and the part
// items with their full-set views. A base of menuclip2, so its operations are the editor's own.
//
// Every change goes to the stage character, to the same character on the shown page of the
// export clip and to the page record, in that order; the stage takes its garment layers from
// the same garment rules as the export clip, so both always show one character.

#include <memory>

#include "platform/display/Geometry.hpp"

namespace fl {
class Clip;
class DisplayObject;
}  // namespace fl

namespace framelo {

class AppRoot;
class menuclip2;
class MakeStageClip;

class PaletteDresser {
public:
    static constexpr int kCategories = 12;
    static constexpr int kItemButtons = 32;
    static constexpr int kTools = 8;
    static constexpr int kFullSetFrame = 21;   // the body's full-set view; part k's is 20 + k

    // Puts on palette 3's handler families and the item pictures; the editor's set-up runs it
    // once.
    void paletteDresserBind();

    // Category tab k (1-12): the press records it, the release switches after the tap test.
    void mcSubmenuDownProc3(int k);
    void mcSubmenuProc3(int k);
    // Item button k (1-32) and tool k (1-8); items and tools share the pressed-button field.
    void mcSubAreaDownProc3(int k);
    void mcSubAreaProc3(int k);
    void mcSubAreaDownTProc3(int k);
    void mcSubAreaTProc3(int k);

    // Whether the shown page holds character n (1 or 2): its body is not "0".
    bool charSlotHeld(int n);
    // The first character slot the shown page does not hold; 0 when it holds both.
    int charFreeSlot();
    // Adds a character in the free slot at (240, 225) with body 1 and selects it; nothing when
    // the page holds two. Returns the slot, or 0.
    int charAddProc();
    // Takes character s (1 or 2) off the shown page: every part emptied, parked, out of the
    // stacking list and off the stage.
    void charRemoveProc(int s);
    // Takes part k (2-12) off character s; part 12 takes the outfit's shoes with it.
    void charPartClearProc(int s, int k);
    // Puts item `number` of part k (1-12) on character s by the dressing rules; `fullSetView`
    // marks a full-set part (its shoes are of type 3).
    void charDressProc(int s, int k, int number, bool fullSetView);
    // The character count of the shown page taken from the page, the selection dropped when it
    // names a slot the page does not hold, and the add and remove states set by the count.
    void charPageSync();
    // The add and remove states from the shown page's count; the remove state only on a body
    // view.
    void charStateSet();

    // The item code that button b (1-12) of part k's full-set view stands for, 0 for a button
    // past the view's list.
    int fullSetItemCode(int k, int b) const;
    // The full set that button b of part k's full-set view stands for, 0 for none.
    int fullSetOfButton(int k, int b) const;
    // The lock overlays of part k's full-set view, by the owned full sets.
    void fullSetLockSet(int k);
    // The item buttons of the view shown: each shows the part a tap would put on, and the
    // buttons past the view's items are hidden.
    void dresserItemViewSet();

protected:
    menuclip2& editor();
    const menuclip2& editor() const;
    AppRoot& appRootOf();
    const AppRoot& appRootOf() const;

private:
    std::shared_ptr<fl::Clip> dresserArea();
    std::shared_ptr<fl::Clip> dresserStrip();
    std::shared_ptr<fl::Clip> stageChar(int n);
    int shownPage();
    // The item area shows a category view (frames 1 to 20) or a full-set view (21 to 31).
    bool fullSetViewShown();
    bool bodyViewShown();
    // The category whose items the item area shows.
    int shownCategory();
    // Items of the view shown.
    int shownItemCount();
    // Puts the item picture of part k, number n, in a button, fitted to its box.
    void itemPictureSet(fl::DisplayObject& holder, int k, int number, fl::Point centre, double box);
    void charLayersEmpty(fl::Clip& character);
    void charSetTakeOff(int s, bool top);
};

}  // namespace framelo

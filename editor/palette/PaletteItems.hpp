#pragma once
// Palettes 1, 4, 5 and 6: the sets with the full-set apply, the pets, the effects and the
// texts. A base of menuclip2, so its operations are the editor's own.
//
// Every change goes to the stage object, then to the shown page's copy in the export clip,
// then to the page record; the generic object tools and the stacked add and remove are the
// palette core's.

#include <memory>
#include <string>

namespace fl {
class Clip;
}

namespace framelo {

class AppRoot;
class menuclip2;

class PaletteItems {
public:
    // Puts on the handler families of palettes 1, 4, 5 and 6 (tabs, items, tools) and the
    // scripts that keep each item area's tiles showing what its frame offers; the editor's
    // set-up runs it once.
    void paletteItemsBind();

    // ---- palette 1, the sets. Items pass the set code 1000 + k.
    void mcSubmenuProc1(int k);
    void mcSubAreaDownProc1(int number);
    void mcSubAreaProc1(int number);
    // Dresses the shown page in full set n (1001-1012): background, character, effect, pet.
    void fullSetItemApplyProc(int n);
    // Dresses the selected character, or a new one, in character set n (1001-1015).
    void charSetItemApplyProc(int n);

    // ---- palette 4, the pets, and palette 5, the effects.
    void mcSubmenuProc4(int k);
    void mcSubAreaDownProc4(int k);
    void mcSubAreaProc4(int k);
    void mcSubAreaDownTProc4(int k);
    void mcSubAreaTProc4(int k);
    void mcSubmenuProc5(int k);
    void mcSubAreaDownProc5(int k);
    void mcSubAreaProc5(int k);
    void mcSubAreaDownTProc5(int k);
    void mcSubAreaTProc5(int k);

    // ---- palette 6, the texts: frame "t1" speech texts, "t2" image texts.
    void mcSubmenuProc6(int k);
    void mcSubAreaDownProc6(int k);
    void mcSubAreaProc6(int k);
    void mcSubAreaDownTProc6(int k);
    void mcSubAreaTProc6(int k);

    // The tiles of palette n (1, 4, 5 or 6) for the frame its item area shows: the item each
    // button places, tiles past the category's count hidden.
    void itemTilesSet(int n);

protected:
    menuclip2& editor();
    AppRoot& appRootOf();

private:
    // Palettes 4 and 5 share everything but their kind and stems.
    void objectSubmenuProc(int n, int k);
    void objectSubAreaProc(int n, int k);
    void objectSubAreaTProc(int n, int k);
    void fullSetViewSwitch(int n);
    // Item (category, number) onto the selected object of a pet or effect palette, adding
    // one first when nothing of the kind is selected.
    void objectItemApply(int n, int category, int number);

    void speechTextStyleApply(int k);
    void imageTextPictureApply(int k);
    void textTintProc(int code);

    // Part `part` of character c at `number` (shoe type for the shoes) in all three places.
    void characterPartSet(int c, int part, int number, int shoeType);
    void characterPlace(int c, double x, double y);
    // The full-set effect or pet (kind 5 or 4) placed as the set places it.
    void fullSetObjectApply(int kind, int n);

    std::shared_ptr<fl::Clip> setMark(int tab, int k);
};

}  // namespace framelo

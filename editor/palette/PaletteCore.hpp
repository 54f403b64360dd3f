#pragma once
// What the six palettes of the editor share: their view state, the drag-scrolled item areas
// and category strips, the tap test, the tools that act on stage objects, and palette 2 (the
// backgrounds). A base of menuclip2, so its operations are the editor's own.

namespace framelo {

class AppRoot;
class menuclip2;

class PaletteCore {
public:
    // The drag-scroll listeners that the editor's menuAreaSet removes and starts: item area n
    // (1 to 6), category strip n (2 or 3). Starting again adds nothing; removing absent ones
    // is harmless.
    void mcMakeSubAreaClipMoveListerStart(int n);
    void mcMakeSubAreaClipRemoveLister(int n);
    void mcMakeSubmenuClipMoveListerStart(int n);
    void mcMakeSubmenuClipRemoveLister(int n);

    // Solid tints of the editing stage's speech text k / image text k, and of page p's in the
    // editor's export clip: colour 2 white, any other black.
    void textColorSet(int k, double colour);
    void imageTextColorSet(int k, double colour);
    void textColorSet2(int p, int k, double colour);
    void imageTextColorSet2(int p, int k, double colour);

    // Puts on palette 2's handler families and what all palettes share; the editor's set-up
    // runs it once.
    void paletteCoreBind();

protected:
    menuclip2& editor();
    AppRoot& appRootOf();
};

}  // namespace framelo

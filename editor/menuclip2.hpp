#pragma once
// The editor (screen 2).

#include "app/ScreenBase.hpp"
#include "editor/palette/PaletteCore.hpp"
#include "editor/palette/PaletteDresser.hpp"
#include "editor/palette/PaletteItems.hpp"
#include "page/stage/StageClips.hpp"

namespace framelo {

// The palettes are bases: their operations and view fields are the editor's own.
class menuclip2 : public ScreenClip, public PaletteCore, public PaletteDresser, public PaletteItems {
public:
    explicit menuclip2(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void makeInitSet();

    // Called by the popups and the back key; empty until this screen's own work lands.
    void frameloPageResetProc(int n);  // the confirmed page reset (1 the page shown, 2 the last page, 3 all pages)
    void frameloMakeMessageMenuBtnSet();  // relights the last opened palette tab
    void frameloMakeSaveProc(int slot);  // commits the typed speech texts and saves the pages into the slot
    void frameloMakeImageOutput();  // commits the typed speech texts and exports the pages as a picture
    void frameloMakeFrameloGalleryRegisterProc();  // registers the pages being edited in the gallery
    void removeEventListenerAll();  // drops the handlers of the 26 stage objects

    int frameloPageNum = 1;  // the editor's page count, 1 to 10
    int currentFrameloPageNum = 1; int makeSubTypNum7 = 1;
    int selectCharNum = 0; int selectPetNum = 0, petNum = 0; int selectEffectNum = 0, effectNum = 0;
    int selectTextNum = 0, textNum = 0; int selectImageTextNum = 0, imageTextNum = 0;
    std::shared_ptr<MakeStageClip> mc_makestage() const { return std::dynamic_pointer_cast<MakeStageClip>(clip("mc_makestage")); }
};

}  // namespace framelo

#pragma once
// My comics (screen 3): the writer's saved Framelos and info panel.

#include "app/ScreenBase.hpp"

namespace framelo {

class menuclip3 : public ScreenClip {
public:
    explicit menuclip3(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void myFrameloInitSet();

    // Called by the popups and the back key; empty until this screen's own work lands.
    void myFrameloEditProc();  // the confirmed edit of the viewed slot
    void myFrameloDeleteProc();  // the confirmed delete of the viewed slot
    void myFrameloMessageMenuBtnSet();  // menu buttons 1 to 5 unlit, the current mode lit
    void myFrameloeImageOutput();  // exports the viewed slot as a picture
    void myFrameloFrameloGalleryRegisterProc();  // registers the viewed slot in the gallery
    void myFrameloViewClear();  // empties the my-comics stage
    void myFrameloInfoClear();  // empties the page text and hides the page buttons
    void shopPaySet();  // shows the pay balance
    void myInfoViewSet();  // fills the my-info panel from the profile

    int myFrameloViewSlotNum = 0;  // the slot viewed, 1 to 5; 0 none
    int myFrameloViewMaxPage = 0;  // its page count
};

}  // namespace framelo

#pragma once
// My comics (screen 3): the writer's info panel with the fame purchase, the five save slots,
// a viewer that draws a saved Framelo page by page, and the four actions on the viewed slot
// (edit, delete, register in the gallery, export as a picture).

#include <memory>
#include <string>

#include "app/ScreenBase.hpp"

namespace framelo {

class MakeStageClip;

class menuclip3 : public ScreenClip {
public:
    static constexpr int kFameBuyPrice = 10;  // pay
    static constexpr int kFameBuyGain = 30;   // fame
    // What the account code shows until the writer taps it.
    static constexpr const char* kKeyMask = "●●●●●●●●●●●●";

    explicit menuclip3(AppRoot& root);

    // Runs at every visit, with the screen already on the screen layer.
    void myFrameloInitSet();

    // ---- called by the popups, the back key, the replies and the tutorial ----
    void myFrameloEditProc();  // the confirmed edit of the viewed slot
    void myFrameloDeleteProc();  // the confirmed delete of the viewed slot
    void myFrameloMessageMenuBtnSet();  // menu buttons 1 to 5 unlit, the current mode lit
    void myFrameloeImageOutput();  // exports the viewed slot as a picture
    void myFrameloFrameloGalleryRegisterProc();  // registers the viewed slot in the gallery
    void myFrameloViewClear();  // empties the my-comics stage
    void myFrameloInfoClear();  // empties the page text and hides the page buttons
    void shopPaySet();  // shows the pay balance
    void myInfoViewSet();  // fills the my-info panel from the profile
    void myFrameloDpInfoSet();  // the five tiles from the slot list, each saved one with its cover
    void mcMyframelomenuProc(int n);  // menu button n: 1 slots, 2 my info, 3 to 6 the actions

    // ---- the viewer ----
    // Draws stored page `page` of slot `slot` onto mc_mystage, then the page navigation.
    // Anything but a saved slot and one of its pages draws nothing.
    void myFrameloViewSet(int slot, int page);
    // Tint of speech text k or image text k of the stage: colour 2 white, any other black.
    void textColorProc(int k, double colour);
    void imageTextColorProc(int k, double colour);

    // ---- press handlers ----
    void mcMyframeloDpProc(int n);  // slot tile n
    void btnMyframeloViewprevnextProc(int which);  // 1 previous page, 2 next page
    void mcMyinfoExpbuy();  // the fame purchase
    void buyExpProc();
    void btnMyinfoKey();  // the account code shown or masked again
    void btnMyframeloX();

    std::shared_ptr<MakeStageClip> mc_mystage() const;

    int myFrameloMenuNum = 0;  // 1 slots, 2 my info; 0 until the first entry
    int myFrameloViewSlotNum = 0;  // the slot viewed, 1 to 5; 0 none
    int myFrameloViewCurrentPage = 1;
    int myFrameloViewMaxPage = 0;  // the page count of the slot drawn last
    int isMyInfoKeyShownNum = 0;  // 1 while the account code is readable

private:
    void mcMyframelomenuPress(int n);
    void myFrameloSetUp();
    void myFrameloVarInitSet();
    void viewButtonsHide();
    void actionButtonsShow(bool shown);
    void myInfoPanelShow(bool shown);
    void myInfoKeySet();
    void slotViewEnd();
    std::shared_ptr<fl::Clip> menuButton(int n) const;
};

}  // namespace framelo

#include "screens/menuclip3.hpp"

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"

namespace framelo {

menuclip3::menuclip3(AppRoot& root) : ScreenClip(root, "menuclip3") {}

void menuclip3::myFrameloInitSet() {}

void menuclip3::myFrameloMessageMenuBtnSet() {}
void menuclip3::myFrameloeImageOutput() {}
void menuclip3::myFrameloViewClear() {}
void menuclip3::myFrameloInfoClear() {}
void menuclip3::shopPaySet() {}
void menuclip3::myInfoViewSet() {}

// The editor's entry loads the slot into its pages.
void menuclip3::myFrameloEditProc() {
    myFrameloViewClear();
    myFrameloInfoClear();
    root.isMyFrameloEditMoveNum = 1;
    root.isMyFrameloEditSlotNum = myFrameloViewSlotNum;
    root.isMyFrameloEditMaxPageNum = root.slotPageCount(myFrameloViewSlotNum);
    root.messageMCClose();
    root.menuProc(2);
}

void menuclip3::myFrameloDeleteProc() {
    root.messageMC->gotoAndStop("framelodeleting");
    root.myFrameloDataDeleteProc(myFrameloViewSlotNum);
    myFrameloViewClear();
    myFrameloInfoClear();
}

void menuclip3::myFrameloFrameloGalleryRegisterProc() {
    root.messageMC->gotoAndStop("myframeloregistering");
    root.frameloGalleryDataRegister(myFrameloViewSlotNum, myFrameloViewMaxPage);
}

}  // namespace framelo

#include "editor/menuclip2.hpp"

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"

namespace framelo {

menuclip2::menuclip2(AppRoot& root) : ScreenClip(root, "menuclip2") {}

void menuclip2::makeInitSet() {}

void menuclip2::frameloPageResetProc(int) {}
void menuclip2::frameloMakeMessageMenuBtnSet() {}
void menuclip2::frameloMakeImageOutput() {}
void menuclip2::removeEventListenerAll() {}

void menuclip2::frameloMakeSaveProc(int slot) { root.frameloDataSave(slot, frameloPageNum); }

void menuclip2::frameloMakeFrameloGalleryRegisterProc() {
    root.messageMC->gotoAndStop("myframeloregistering");
    root.frameloMakeFrameloGalleryDataRegister(frameloPageNum);
}

}  // namespace framelo

#include "screens/menuclip7.hpp"

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"

namespace framelo {

menuclip7::menuclip7(AppRoot& root) : ScreenClip(root, "menuclip7") {}

void menuclip7::frameloGalleryInitSet() {}

void menuclip7::frameloGalleryImageOutput() {}
void menuclip7::dpAreaReset() {}
void menuclip7::frameloGalleryStageClear() {}
void menuclip7::frameloGalleryClipRemoveLister() {}
void menuclip7::menuDpClipset(int, int) {}

// The gallery stays busy until the deletion's reply.
void menuclip7::frameloGalleryMyFrameloDeleteProc() {
    isMove = 1;
    root.messageMC->gotoAndStop("framelogallerymyframelodeleting");
    root.nvQuilloryFrameloGalleryDelete(root.myUid, root.dataFrameloGalleryMyFrameloSelectNum);
}

}  // namespace framelo

#include "editor/menuclip2.hpp"

namespace framelo {

menuclip2::menuclip2(AppRoot& root) : ScreenClip(root, "menuclip2") {}

void menuclip2::makeInitSet() {}

void menuclip2::frameloPageResetProc(int) {}
void menuclip2::frameloMakeMessageMenuBtnSet() {}
void menuclip2::frameloMakeSaveProc(int) {}
void menuclip2::frameloMakeImageOutput() {}
void menuclip2::frameloMakeFrameloGalleryRegisterProc() {}
void menuclip2::removeEventListenerAll() {}

}  // namespace framelo

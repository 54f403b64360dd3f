#include "screens/menuclip3.hpp"

namespace framelo {

menuclip3::menuclip3(AppRoot& root) : ScreenClip(root, "menuclip3") {}

void menuclip3::myFrameloInitSet() {}

void menuclip3::myFrameloEditProc() {}
void menuclip3::myFrameloDeleteProc() {}
void menuclip3::myFrameloMessageMenuBtnSet() {}
void menuclip3::myFrameloeImageOutput() {}
void menuclip3::myFrameloFrameloGalleryRegisterProc() {}
void menuclip3::myFrameloViewClear() {}
void menuclip3::myFrameloInfoClear() {}
void menuclip3::shopPaySet() {}
void menuclip3::myInfoViewSet() {}

}  // namespace framelo

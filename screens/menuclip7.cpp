#include "screens/menuclip7.hpp"

namespace framelo {

menuclip7::menuclip7(AppRoot& root) : ScreenClip(root, "menuclip7") {}

void menuclip7::frameloGalleryInitSet() {}

void menuclip7::frameloGalleryImageOutput() {}
void menuclip7::frameloGalleryMyFrameloDeleteProc() {}
void menuclip7::dpAreaReset() {}
void menuclip7::frameloGalleryStageClear() {}
void menuclip7::frameloGalleryClipRemoveLister() {}

}  // namespace framelo

#include "screens/menuclip4.hpp"

namespace framelo {

menuclip4::menuclip4(AppRoot& root) : ScreenClip(root, "menuclip4") {}

void menuclip4::shopInitSet() {}

void menuclip4::charSetBuyProc() {}
void menuclip4::fullSetBuyProc() {}
void menuclip4::shopDpClipRemoveLister() {}
void menuclip4::itemViewSet(int, int) {}
void menuclip4::shopPaySet() {}

}  // namespace framelo

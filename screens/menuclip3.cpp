#include "screens/menuclip3.hpp"

namespace framelo {

menuclip3::menuclip3(AppRoot& root) : ScreenClip(root, "menuclip3") {}

void menuclip3::myFrameloInitSet() {}

}  // namespace framelo

#include "app/menuclip1.hpp"

namespace framelo {

menuclip1::menuclip1(AppRoot& root) : ScreenClip(root, "menuclip1") {}

void menuclip1::titleInitSet() {}

}  // namespace framelo

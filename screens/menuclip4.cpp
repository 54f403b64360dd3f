#include "screens/menuclip4.hpp"

namespace framelo {

menuclip4::menuclip4(AppRoot& root) : ScreenClip(root, "menuclip4") {}

void menuclip4::shopInitSet() {}

}  // namespace framelo

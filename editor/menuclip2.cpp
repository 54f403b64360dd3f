#include "editor/menuclip2.hpp"

namespace framelo {

menuclip2::menuclip2(AppRoot& root) : ScreenClip(root, "menuclip2") {}

void menuclip2::makeInitSet() {}

}  // namespace framelo
